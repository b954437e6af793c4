#include "app/StartupReads.h"

#include <utility>

#include "catalogue/Catalogue.h"
#include "lang/CodePage.h"
#include "lang/LanguageFile.h"
#include "splash/BuildSettings.h"

namespace splash {

LanguageSettings LanguageSettings::FromBuild(TextDecoder systemCodePage) {
    return LanguageSettings{
        build::kPassPhrase, build::kHeaderSignature,
        systemCodePage != nullptr ? systemCodePage : DecoderFor(build::kLanguageCodePage)};
}

StartupReads::StartupReads(const FileSystem& files, SupportLibrary& qpro, LanguageSettings settings)
    : files_(files),
      language_(files, qpro, std::move(settings.passPhrase), std::move(settings.headerSignature),
                settings.decode) {}

void StartupReads::ReadLanguage() {
    language_.LoadLanguageFile(kLanguageFileName);
    languageRead_ = true;
}

void StartupReads::ListImages() {
    imageCount_ = EnumerateImages(files_, imageFiles_);
    imagesListed_ = true;
}

std::vector<std::string> StartupReads::Take() {
    languageRead_ = false;
    imagesListed_ = false;
    return std::move(imageFiles_);
}

}  // namespace splash
