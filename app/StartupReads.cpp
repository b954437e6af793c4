#include "app/StartupReads.h"

#include <system_error>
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

namespace {

// A thread that runs `read`, or none when the system has no thread to give.
template <typename Read>
std::thread StartThread(Read read) {
    try {
        return std::thread(std::move(read));
    } catch (const std::system_error&) {
        return std::thread();
    }
}

void JoinThread(std::thread& thread) {
    if (thread.joinable()) {
        thread.join();
    }
}

}  // namespace

StartupReads::~StartupReads() {
    Join();
}

void StartupReads::ReadAhead() {
    Join();
    languageThread_ = StartThread([this] { ReadLanguage(); });
    listingThread_ = StartThread([this] { ListImages(); });
}

void StartupReads::Join() {
    JoinThread(languageThread_);
    JoinThread(listingThread_);
}

void StartupReads::Finish() {
    Join();
    if (!languageRead_) {
        ReadLanguage();
    }
    if (!imagesListed_) {
        ListImages();
    }
}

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
