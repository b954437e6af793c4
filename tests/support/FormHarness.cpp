/*
 * Sets up the image and language files a test needs, then builds the form over the harness's fakes
 * and runs its start-up. Files that start-up is to see must be added before Load.
 */
#include "support/FormHarness.h"

#include "support/BitmapWriter.h"

namespace splash::testing {

void FormHarness::AddImages(const std::vector<std::string>& names) {
    files.AddImages(names, BitmapBytes(Bitmap(4, 3)));
}

void FormHarness::AddLanguageFile(const std::string& plainText) {
    std::string header = kTestSignature;
    std::string body = plainText;
    // Header and body are enciphered separately, each in place, and only then joined.
    qpro.Encrypt2(header, kTestPassPhrase);
    qpro.Encrypt2(body, kTestPassPhrase);
    files.AddFile(files.InProgramFolder("TAMBRELLO.LNG"), header + body);
}

FrmSelect& FormHarness::Load() {
    const FrmSelectPlatform platform{lstLeft,  lstRight, imgPreview, screen, window,
                                     controls, files,    profile,    qpro};
    // A second Load destroys the previous form, so references returned earlier become invalid.
    form = std::make_unique<FrmSelect>(platform, LanguageSettings{kTestPassPhrase, kTestSignature});
    form->Load();
    return *form;
}

void FormHarness::ResetCounters() {
    lstLeft.clickCount = lstLeft.dblClickCount = 0;
    lstRight.clickCount = lstRight.dblClickCount = 0;
    imgPreview.loads.clear();
    imgPreview.clearCount = 0;
}

}  // namespace splash::testing
