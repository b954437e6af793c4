/*
 * Checks which way of saving ChooseSaveWay picks from five facts about the target name. Several
 * facts can hold at once, so some cases fix which one wins.
 */
#include "settings/SaveWay.h"

#include <gtest/gtest.h>

namespace splash {
namespace {

// What stands at the name: {exists, folder, ordinary, writable, severalNames}.
TEST(SaveWay, EachKindOfNameIsSavedOneWay) {
    EXPECT_EQ(ChooseSaveWay({false, false, true, true, false}), SaveWay::Create);
    EXPECT_EQ(ChooseSaveWay({true, true, true, true, false}), SaveWay::RefuseFolder);
    // The folder answer comes before the read-only one.
    EXPECT_EQ(ChooseSaveWay({true, true, true, false, false}), SaveWay::RefuseFolder)
        << "a read-only folder is still a folder";
    EXPECT_EQ(ChooseSaveWay({true, false, false, true, false}), SaveWay::RefuseNotOrdinary)
        << "a device or a pipe";
    EXPECT_EQ(ChooseSaveWay({true, false, true, false, false}), SaveWay::RefuseReadOnly);
    // Being read-only outweighs having several names; only a writable file with several names is
    // saved in place.
    EXPECT_EQ(ChooseSaveWay({true, false, true, false, true}), SaveWay::RefuseReadOnly)
        << "read-only with several names";
    EXPECT_EQ(ChooseSaveWay({true, false, true, true, true}), SaveWay::InPlace);
    EXPECT_EQ(ChooseSaveWay({true, false, true, true, false}), SaveWay::Replace);
}

}  // namespace
}  // namespace splash
