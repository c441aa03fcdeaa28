// The duplicate-ID check over many controls, and over a frame_ids list that
// the program changed itself.
#include "ui_fixture.hpp"

#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A fixture holding a list of distinct IDs that each frame registers as buttons in list order, so
// a test can call one of them a second time.
class FrameIds : public UiTest {
protected:
    std::vector<std::string> ids;

    void make_ids(int count) {
        ids.clear();
        for (int i = 0; i < count; ++i)
            ids.push_back("control/" + std::to_string(i));
    }

    void buttons() {
        for (const std::string& id : ids)
            ui.button(id, {0, 0, 10, 10}, "");
    }
};

} // namespace

TEST_F(FrameIds, EveryRepeatIsFoundHoweverManyControlsCameBefore) {
    // The counts sit either side of 32 and reach 5000, and each repeats the first, middle and last
    // ID, so the search is checked over short and long lists alike.
    for (const int count : {1, 31, 32, 33, 200, 5000}) {
        make_ids(count);
        for (const int repeated : {0, count / 2, count - 1}) {
            const std::string& id = ids[static_cast<std::size_t>(repeated)];
            frame([&] {
                buttons();
                EXPECT_EQ(message_of<std::logic_error>([&] { ui.button(id, {}, ""); }),
                          "Duplicate widget ID: " + id)
                    << count;
            });
        }
        // After the refused repeats, a frame without them runs cleanly and frame_ids holds exactly
        // the IDs in call order.
        EXPECT_NO_THROW(frame([&] { buttons(); })) << count;
        EXPECT_EQ(ui.frame_ids, ids);
    }
}

// A bare prefix, a longer number and a change of case each differ from every registered ID, so the
// comparison must be exact.
TEST_F(FrameIds, NearMissesAreNotDuplicates) {
    make_ids(300);
    frame([&] {
        buttons();
        EXPECT_NO_THROW(ui.button("control/", {}, ""));
        EXPECT_NO_THROW(ui.button("control/3000", {}, ""));
        EXPECT_NO_THROW(ui.button("Control/1", {}, ""));
    });
}

// The check reads ui.frame_ids as it stands: clearing it forgets every earlier ID, and an entry
// pushed by hand counts as registered.
TEST_F(FrameIds, TheCheckReadsTheListAsTheProgramLeftIt) {
    make_ids(100);
    frame([&] {
        buttons();
        ui.frame_ids.clear();
        EXPECT_NO_THROW(ui.button(ids[7], {}, ""));
        ui.frame_ids.push_back("added by the program");
        EXPECT_THROW(ui.button("added by the program", {}, ""), std::logic_error);
        // ids[7] was registered again after the clear, so this call is a repeat, while ids[8] was
        // cleared and still passes.
        EXPECT_THROW(ui.button(ids[7], {}, ""), std::logic_error);
        EXPECT_NO_THROW(ui.button(ids[8], {}, ""));
    });
}
