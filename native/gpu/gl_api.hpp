/*
 * Declares the function pointers through which the backend reaches OpenGL, resolved at run time
 * instead of linked. One X-macro list names every required entry point. Expanding it gives each an
 * extern pointer whose type is taken from the GL headers' own prototype. The same list can be
 * expanded wherever the pointers are defined and filled, so the declarations and the resolving
 * order cannot drift apart. Two indexed blending pointers sit outside the list and may stay null.
 * The library steps of opening are declared at the end.
 */
#pragma once

// The OpenGL entry points the backend resolves at run time from the system
// library. The prototypes are declared only so that decltype gives each
// pointer its exact type; the backend never calls them directly.

#include <windows.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

// Required entry points, in the order they are resolved.
#define VB_REQUIRED_ENTRY_POINTS(X)                                                                \
    X(glActiveTexture)                                                                             \
    X(glAttachShader)                                                                              \
    X(glBindFramebuffer)                                                                           \
    X(glBindTexture)                                                                               \
    X(glBindVertexArray)                                                                           \
    X(glBlendEquationSeparate)                                                                     \
    X(glBlendFuncSeparate)                                                                         \
    X(glBlitFramebuffer)                                                                           \
    X(glCompileShader)                                                                             \
    X(glCreateProgram)                                                                             \
    X(glCreateShader)                                                                              \
    X(glDeleteFramebuffers)                                                                        \
    X(glDeleteProgram)                                                                             \
    X(glDeleteShader)                                                                              \
    X(glDeleteTextures)                                                                            \
    X(glDeleteVertexArrays)                                                                        \
    X(glDisable)                                                                                   \
    X(glDrawArrays)                                                                                \
    X(glDrawBuffer)                                                                                \
    X(glEnable)                                                                                    \
    X(glFramebufferTexture2D)                                                                      \
    X(glGenFramebuffers)                                                                           \
    X(glGenTextures)                                                                               \
    X(glGenVertexArrays)                                                                           \
    X(glCheckFramebufferStatus)                                                                    \
    X(glGetError)                                                                                  \
    X(glGetIntegerv)                                                                               \
    X(glGetProgramInfoLog)                                                                         \
    X(glGetProgramiv)                                                                              \
    X(glGetShaderInfoLog)                                                                          \
    X(glGetShaderiv)                                                                               \
    X(glGetString)                                                                                 \
    X(glGetUniformLocation)                                                                        \
    X(glLinkProgram)                                                                               \
    X(glReadBuffer)                                                                                \
    X(glShaderSource)                                                                              \
    X(glTexImage2D)                                                                                \
    X(glTexParameteri)                                                                             \
    X(glUniform4fv)                                                                                \
    X(glUniform1f)                                                                                 \
    X(glUniform1i)                                                                                 \
    X(glUniform2f)                                                                                 \
    X(glUniform4f)                                                                                 \
    X(glUseProgram)                                                                                \
    X(glViewport)                                                                                  \
    X(glIsEnabled)                                                                                 \
    X(glScissor)                                                                                   \
    X(glGetIntegeri_v)                                                                             \
    X(glColorMaski)                                                                                \
    X(glIsEnabledi)                                                                                \
    X(glEnablei)                                                                                   \
    X(glDisablei)                                                                                  \
    X(glBindBuffer)                                                                                \
    X(glBindSampler)                                                                               \
    X(glPixelStorei)                                                                               \
    X(glPolygonMode)                                                                               \
    X(glTexSubImage2D)                                                                             \
    X(glReadPixels)                                                                                \
    X(glGetStringi)                                                                                \
    X(glIsFramebuffer)

namespace veyra::ui::detail {

#define VB_DECLARE_ENTRY_POINT(name) extern decltype(&::name) name##_;
// To add an entry point, add its name to the list. If the included headers do not declare a
// prototype of that name, decltype fails to compile.
VB_REQUIRED_ENTRY_POINTS(VB_DECLARE_ENTRY_POINT)
#undef VB_DECLARE_ENTRY_POINT

// Per-draw-buffer blending; null when the driver has none.
extern PFNGLBLENDFUNCSEPARATEIPROC blendFuncIndexed;
// Typed with the glext PFN typedefs instead of decltype and kept out of the required list. A
// driver without them therefore leaves these null rather than failing the required resolution.
extern PFNGLBLENDEQUATIONSEPARATEIPROC blendEquationIndexed;

// The entry point of that name, from the driver or the library's exports; may be null.
void (*proc(const char* name))();

// The steps of opening that concern the library; each sets the error message
// and frees the library when it fails.
bool load_library();
// Resolves the names of VB_REQUIRED_ENTRY_POINTS. Code such as background.cpp calls those pointers
// with no null test, so an unresolved one has to end opening here.
bool load_entry_points();
// glGetString and glGetStringi are in the required list, so they can be used by any step after
// load_entry_points.
bool check_version();
// Returns nothing, so it cannot fail opening; its only effect the shown comments state is leaving
// the two indexed blending pointers null when the driver has none.
void load_indexed_blending();
// The failing steps above already call this themselves, so a caller that sees one return false has
// no library left to free.
void free_library();

} // namespace veyra::ui::detail
