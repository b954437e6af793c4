#pragma once

// The window's logic over the files of each file system: start-up reads the program's folder and
// the settings file, OK writes the settings file whole, and a settings file no editor of ours
// wrote (a line of a megabyte, NUL bytes, a byte-order mark, CR alone as the line end, UTF-16 of
// either byte order) is read and saved with every byte outside our keys kept. One suite, run on the
// in-memory file system and on the real files of every platform.
//
// To run it, instantiate it with a Folders type of FormHarnessOn (support/FormHarness.h):
//
//     INSTANTIATE_TYPED_TEST_SUITE_P(Name, FrmSelectOnFiles, Folders);

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/FormHarness.h"
#include "support/Utf16Text.h"

namespace splash::testing {

template <typename Folders>
class FrmSelectOnFiles : public ::testing::Test {
protected:
    using Harness = FormHarnessOn<Folders>;
};

TYPED_TEST_SUITE_P(FrmSelectOnFiles);

TYPED_TEST_P(FrmSelectOnFiles, StartUpListsTheImagesPreviewsTheFirstAndWritesNothing) {
    typename TestFixture::Harness h;
    h.AddImages({"SPLASH3.DAT", "SPLASH1.DAT", "SPLASH2.DAT"});
    h.Load();
    EXPECT_EQ(h.lstLeft.Texts(),
              (std::vector<std::string>{" SPLASH1.DAT", " SPLASH2.DAT", " SPLASH3.DAT"}));
    EXPECT_EQ(h.lstRight.Data(), (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(h.lstLeft.ListIndex(), 0);
    EXPECT_EQ(h.imgPreview.picture, h.ImageBytes("SPLASH1.DAT"));
    EXPECT_FALSE(h.window.Ended());
    EXPECT_EQ(h.Ini(), std::nullopt) << "start-up never writes";
}

TYPED_TEST_P(FrmSelectOnFiles, OkWritesTheEditedOrderAndTheNextStartReadsItBack) {
    typename TestFixture::Harness h;
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"});
    h.Load();
    h.lstRight.UserClick(2);
    h.form->cmdUp_Click();
    ASSERT_TRUE(h.PressOk());
    EXPECT_EQ(h.Ini(),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=1\r\nSequence2=3\r\n"
              "Sequence3=2\r\nSequence4=0\r\n");
    h.Restart();
    EXPECT_EQ(h.lstRight.Data(), (std::vector<std::int32_t>{1, 3, 2, 0}));
}

TYPED_TEST_P(FrmSelectOnFiles, AnOddSettingsFileIsReadAndSavedKeepingEveryByteOutsideOurKeys) {
    const std::string megabyte(1 << 20, 'x');
    const auto bytes = [](const char* text, std::size_t size) { return std::string(text, size); };
    struct Row {
        const char* name;
        std::string before;
        std::vector<std::int32_t> order;  // lstRight after start-up, placeholder included
        std::string after;                // after Reset (order 1, 2) and OK
    };
    const Row rows[] = {
        {"a line of 1 MB in another section",
         "[Other]\r\nLong=" + megabyte +
             "\r\n[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=2\r\nSequence2=0\r\n",
         {2, 0},
         "[Other]\r\nLong=" + megabyte +
             "\r\n[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=1\r\nSequence2=2\r\n"
             "Sequence3=0\r\n"},
        {"a last line of 1 MB in our section, without a line end",
         "[Splash]\nInitialized=1\nNumImagesOnDisk=2\nSequence1=2\nSequence2=0\nNote=" + megabyte,
         {2, 0},
         "[Splash]\nInitialized=1\nNumImagesOnDisk=2\nSequence1=1\nSequence2=2\nNote=" + megabyte +
             "\nSequence3=0\n"},
        {"NUL bytes in values, in our value and at the end",
         bytes("[Other]\r\nA=\0x\0\r\n[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\n"
               "Sequence1=2\0\r\nSequence2=0\r\n\0\0\0",
               90),
         {2, 0},
         bytes("[Other]\r\nA=\0x\0\r\n[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\n"
               "Sequence1=1\r\nSequence2=2\r\n\0\0\0\r\nSequence3=0\r\n",
               104)},
        {"a UTF-8 byte-order mark",
         "\xEF\xBB\xBF[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=2\r\n"
         "Sequence2=0\r\n",
         {2, 0},
         "\xEF\xBB\xBF[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=1\r\n"
         "Sequence2=2\r\nSequence3=0\r\n"},
        {"CR alone ends each line",
         "[Other]\rA=1\r[Splash]\rInitialized=1\rNumImagesOnDisk=2\rSequence1=2\rSequence2=0\r"
         "[Tail]\rB=2\r",
         {2, 0},
         "[Other]\rA=1\r[Splash]\rInitialized=1\rNumImagesOnDisk=2\rSequence1=1\rSequence2=2\r"
         "Sequence3=0\r[Tail]\rB=2\r"},
        {"UTF-16LE with a stored order and text beyond ASCII",
         Utf16File(u"[\u00c9cran]\r\nNom=\u00e9t\u00e9 \U0001F600\r\n[Splash]\r\nInitialized=1\r\n"
                   u"NumImagesOnDisk=2\r\nSequence1=2\r\nSequence2=0\r\n",
                   ByteOrder::LittleEndian),
         {2, 0},
         Utf16File(u"[\u00c9cran]\r\nNom=\u00e9t\u00e9 \U0001F600\r\n[Splash]\r\nInitialized=1\r\n"
                   u"NumImagesOnDisk=2\r\nSequence1=1\r\nSequence2=2\r\nSequence3=0\r\n",
                   ByteOrder::LittleEndian)},
        {"UTF-16BE with LF line ends and an order of ours",
         Utf16File(u"[Splash]\nInitialized=1\nNumImagesOnDisk=2\nSequence1=2\nSequence2=0\n"
                   u"[Other]\nA=\u20ac\n",
                   ByteOrder::BigEndian),
         {2, 0},
         Utf16File(u"[Splash]\nInitialized=1\nNumImagesOnDisk=2\nSequence1=1\nSequence2=2\n"
                   u"Sequence3=0\n[Other]\nA=\u20ac\n",
                   ByteOrder::BigEndian)},
        {"UTF-16LE with no section of ours",
         Utf16File(u"[Other]\r\nA=1\r\n", ByteOrder::LittleEndian),
         {1, 2, 0},
         Utf16File(u"[Other]\r\nA=1\r\n[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\n"
                   u"Sequence1=1\r\nSequence2=2\r\nSequence3=0\r\n",
                   ByteOrder::LittleEndian)},
        {"CR alone, no section of ours, no last line end",
         "[Other]\rA=1",
         {1, 2, 0},
         "[Other]\rA=1\r[Splash]\rInitialized=1\rNumImagesOnDisk=2\rSequence1=1\rSequence2=2\r"
         "Sequence3=0\r"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        typename TestFixture::Harness h;
        h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
        h.WriteIni(row.before);
        h.Load();
        EXPECT_EQ(h.lstRight.Data(), row.order);
        h.form->cmdReset_Click();
        ASSERT_TRUE(h.PressOk());
        EXPECT_EQ(h.Ini(), row.after);

        // The next start reads the saved order back, and an unchanged OK leaves the file alone.
        h.Restart();
        EXPECT_EQ(h.lstRight.Data(), (std::vector<std::int32_t>{1, 2, 0}));
        ASSERT_TRUE(h.PressOk());
        EXPECT_EQ(h.Ini(), row.after);
    }
}

// The programs have the start-up reads run ahead, each on a thread of its own, over their own file
// systems: the window starts from them as it does when it reads for itself, and from what they
// read, not from files changed since.
TYPED_TEST_P(FrmSelectOnFiles, StartUpReadsRunAheadGiveTheWindowItsOwnStart) {
    typename TestFixture::Harness own;
    typename TestFixture::Harness ahead;
    for (auto* h : {&own, &ahead}) {
        h->AddImages({"SPLASH3.DAT", "SPLASH1.DAT", "SPLASH2.DAT"});
        h->controls.AddControl(ControlKind::PushButton, "cmdOK");
        h->AddLanguageFile("frmSelect,cmdOK,Speichern\r\n");
        h->WriteIni("[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=3\r\n");
    }
    own.Load();
    // Load itself waits for the reads.
    ahead.ReadAhead();
    ahead.LoadWithReads();
    EXPECT_EQ(ahead.lstLeft.Texts(), own.lstLeft.Texts());
    EXPECT_EQ(ahead.lstRight.Data(), own.lstRight.Data());
    EXPECT_EQ(ahead.lstRight.Data(), (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(ahead.controls.controls[0].caption, "Speichern");
    EXPECT_EQ(ahead.imgPreview.picture, own.imgPreview.picture);

    ahead.ReadAhead().Finish();
    ahead.AddImages({"SPLASH0.DAT"});
    ahead.AddLanguageFile("frmSelect,cmdOK,Sichern\r\n");
    ahead.lstLeft.Clear();
    ahead.lstRight.Clear();
    ahead.LoadWithReads();
    EXPECT_EQ(ahead.lstLeft.Texts(), own.lstLeft.Texts());
    EXPECT_EQ(ahead.controls.controls[0].caption, "Speichern");
}

REGISTER_TYPED_TEST_SUITE_P(FrmSelectOnFiles, StartUpListsTheImagesPreviewsTheFirstAndWritesNothing,
                            OkWritesTheEditedOrderAndTheNextStartReadsItBack,
                            AnOddSettingsFileIsReadAndSavedKeepingEveryByteOutsideOurKeys,
                            StartUpReadsRunAheadGiveTheWindowItsOwnStart);

}  // namespace splash::testing
