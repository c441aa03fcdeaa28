#pragma once

// <windows.h> defines MessageBox as MessageBoxA or MessageBoxW: the kind keeps
// its name whatever the include order, and code that names it while the macro
// is defined reaches it through the two aliases.
#pragma push_macro("MessageBox")
#undef MessageBox

namespace veyra::ui {

// The catalogue number of every control class, in catalogue order. A plain
// Widget reports 0, which belongs to no class.
enum class ControlKind : int {
    Button = 1,
    Label = 2,
    CheckBox = 3,
    RadioButton = 4,
    Switch = 5,
    TextField = 6,
    TextArea = 7,
    PasswordField = 8,
    SearchField = 9,
    Slider = 10,
    ProgressBar = 11,
    ScrollBar = 12,
    ComboSelect = 13,
    ComboBox = 14,
    ListBox = 15,
    Spinner = 16,
    Tabs = 17,
    MenuBar = 18,
    DropDownMenu = 19,
    RightClickMenu = 20,
    ToolBar = 21,
    StatusBar = 22,
    Callout = 23,
    Tooltip = 24,
    Notification = 25,
    Dialog = 26,
    Modal = 27,
    MessageBox = 28,
    Panel = 29,
    GroupBox = 30,
    Accordion = 31,
    SplitPane = 32,
    ScrollPane = 33,
    TreeView = 34,
    Table = 35,
    GridView = 36,
    PropertyGrid = 37,
    Paginator = 38,
    Sidebar = 39,
    NavBar = 40,
    Breadcrumb = 41,
    ColorPicker = 42,
    DatePicker = 43,
    TimePicker = 44,
    FilePicker = 45,
    DirectoryPicker = 46,
    IconButton = 47,
    ToggleButton = 48,
    RadioGroup = 49,
    ButtonGroup = 50,
    ListItem = 51,
    TreeNode = 52,
    TableCell = 53,
    TabPage = 54,
    Card = 55,
    Avatar = 56,
    Badge = 57,
    Separator = 58,
    SpinnerIndicator = 59,
    RingProgress = 60,
    DragBar = 61,
    RangeSlider = 62,
    NumberField = 63,
    KeyBindingField = 64,
    AutoComplete = 65,
    PopupMenu = 66,
    ContextMenu = 67,
    CommandPalette = 68,
    MessageBoxA = MessageBox,
    MessageBoxW = MessageBox,
};

} // namespace veyra::ui

#pragma pop_macro("MessageBox")
