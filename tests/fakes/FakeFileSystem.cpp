/*
 * Keeps a whole file system in one sorted map from full path to entry, which tests fill and the
 * FileSystem overrides query. Folders hold no list of children: membership is worked out from path
 * prefixes, so a file can exist without an entry for its folder. ReplaceFile writes to the same
 * map, so its result can be checked through Contents or NamesIn.
 */
#include "tests/fakes/FakeFileSystem.h"

#include "catalogue/Catalogue.h"

namespace splash {

void FakeFileSystem::AddFile(const std::string& path, const std::string& contents) {
    entries_[path] = Entry{Kind::File, contents};
}

void FakeFileSystem::AddFolder(const std::string& path) {
    entries_[path] = Entry{Kind::Folder, {}};
}

void FakeFileSystem::AddUnreadable(const std::string& path) {
    entries_[path] = Entry{Kind::Unreadable, {}};
}

void FakeFileSystem::Remove(const std::string& path) {
    entries_.erase(path);
}

std::optional<std::string> FakeFileSystem::Contents(const std::string& path) const {
    auto it = entries_.find(path);
    if (it == entries_.end() || it->second.kind != Kind::File) {
        return std::nullopt;
    }
    return it->second.contents;
}

void FakeFileSystem::AddImages(const std::vector<std::string>& names, const std::string& contents) {
    for (const auto& name : names) {
        AddFile(InProgramFolder(name), contents);
    }
}

std::string FakeFileSystem::InProgramFolder(const std::string& name) const {
    return programFolder + kPathSeparator + name;
}

std::vector<std::string> FakeFileSystem::NamesIn(const std::string& folder) const {
    // The trailing separator keeps folder "/prog" from matching a sibling such as "/prog2", and
    // keeps the folder's own entry out.
    const std::string prefix = folder + kPathSeparator;
    std::vector<std::string> names;
    // Paths sharing a prefix are adjacent in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch.
    for (auto it = entries_.lower_bound(prefix);
         it != entries_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        std::string name = it->first.substr(prefix.size());
        // A separator left in the name means the entry lies in a deeper folder.
        if (name.find(kPathSeparator) == std::string::npos) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::string> FakeFileSystem::FindImageFiles(const std::string& folder) const {
    const std::string prefix = folder + kPathSeparator;
    std::vector<std::string> names;
    for (const auto& [path, entry] : entries_) {
        // Unreadable entries pass this test: they are still listed, and fail only when read.
        if (entry.kind == Kind::Folder || path.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::string name = path.substr(prefix.size());
        if (name.find(kPathSeparator) == std::string::npos && MatchesImagePattern(name)) {
            names.push_back(std::move(name));
        }
    }
    // Deliver them in an order that is not the sorted one, as a real folder may.
    return {names.rbegin(), names.rend()};
}

bool FakeFileSystem::IsOrdinaryFile(const std::string& path) const {
    auto it = entries_.find(path);
    return it != entries_.end() && it->second.kind != Kind::Folder;
}

std::optional<std::uint64_t> FakeFileSystem::FileSize(const std::string& path) const {
    auto it = entries_.find(path);
    if (it == entries_.end() || it->second.kind == Kind::Folder || sizeUnknown.contains(path)) {
        return std::nullopt;
    }
    return it->second.contents.size();
}

std::optional<std::string> FakeFileSystem::ReadFile(const std::string& path,
                                                    std::size_t maxBytes) const {
    // This is a copy, so cutting it leaves the stored file whole: 10 bytes read with maxBytes 4
    // give the first 4.
    auto contents = Contents(path);
    if (contents && contents->size() > maxBytes) {
        contents->resize(maxBytes);
    }
    return contents;
}

IoResult FakeFileSystem::ReplaceFile(const std::string& path, const std::string& contents) {
    // Tested first, so the set reason wins even when the path is a folder.
    if (replaceFailure) {
        return IoResult{false, *replaceFailure, replaceDenied};
    }
    auto it = entries_.find(path);
    if (it != entries_.end() && it->second.kind == Kind::Folder) {
        return IoResult{false, "Is a directory"};
    }
    // Counts successes only, as both failures have returned by now. A missing path is created, and
    // an unreadable entry becomes a readable file.
    ++replaceCount;
    entries_[path] = Entry{Kind::File, contents};
    return {};
}

}  // namespace splash
