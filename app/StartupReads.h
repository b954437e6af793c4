#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "lang/Language.h"
#include "platform/FileSystem.h"
#include "platform/SupportLibrary.h"

namespace splash {

// Language file settings.
struct LanguageSettings {
    std::string passPhrase;
    std::string headerSignature;
    // How the file's texts are decoded; null: as Windows-1252.
    TextDecoder decode = nullptr;
    // The program's build settings. The texts' code page is SPLASH_LANGUAGE_CODE_PAGE, unless
    // the system reads such files in an ANSI code page of its own, as Windows does: then in
    // that, which `systemCodePage` decodes.
    static LanguageSettings FromBuild(TextDecoder systemCodePage = nullptr);
};

// The two reads of the window's start-up that need no window: the language file, and the listing
// of the images in the program's folder. With 32,767 of each they are most of the start-up's
// work. Each touches only its own half of this object, the file system and the support library,
// so a program may have them run ahead, at once, each on a thread of its own, while its toolkit
// starts; FrmSelect::Load finishes them. Everything else runs on the window's thread.
class StartupReads {
public:
    StartupReads(const FileSystem& files, SupportLibrary& qpro,
                 LanguageSettings settings = LanguageSettings::FromBuild());
    ~StartupReads();
    StartupReads(const StartupReads&) = delete;
    StartupReads& operator=(const StartupReads&) = delete;

    // Begins both reads, each on a thread of its own. Until Finish, nothing else may use this
    // object, and the file system and the support library must answer the reads' calls from any
    // thread, two at once (ours keep no state between calls).
    void ReadAhead();
    // Waits for the reads begun, then does here any read not done: one never begun, or one whose
    // thread the system could not give.
    void Finish();

    Language& Lang() { return language_; }
    const Language& Lang() const { return language_; }
    // The listing's count, as EnumerateImages gave it.
    std::int16_t ImageCount() const { return imageCount_; }
    // Load's taking of what was read: the listing's names go to the window, and neither read
    // counts as done any longer, so that a later Load reads afresh.
    std::vector<std::string> Take();

private:
    void Join();
    // Loads the language file (Language::LoadLanguageFile).
    void ReadLanguage();
    // Lists the images (EnumerateImages).
    void ListImages();

    const FileSystem& files_;
    Language language_;
    bool languageRead_ = false;
    std::vector<std::string> imageFiles_;
    std::int16_t imageCount_ = 0;
    bool imagesListed_ = false;
    std::thread languageThread_;
    std::thread listingThread_;
};

}  // namespace splash
