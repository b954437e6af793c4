#include "lang/LangStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace splash {
namespace {

struct ModelEntry {
    std::string section;
    std::string item;
    std::string text;
    std::string toolTip;
};

void ExpectSame(const LangStore& store, const std::vector<ModelEntry>& model) {
    ASSERT_EQ(store.Count(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        SCOPED_TRACE(i);
        const LangStore::Entry& entry = store.At(i);
        EXPECT_EQ(store.View(entry.section), model[i].section);
        EXPECT_EQ(store.View(entry.item), model[i].item);
        EXPECT_EQ(store.View(entry.text), model[i].text);
        EXPECT_EQ(store.View(entry.toolTip), model[i].toolTip);
    }
}

// Entries added and their texts replaced in a fixed random order, by shorter texts (written in
// place), longer ones (written anew) and empty ones, with sections shared, changing and empty:
// every field reads back as last set, and the bytes left behind by replaced texts are given back.
TEST(LangStore, KeepsEveryFieldAsLastSetAndWhatUpdatesLeaveBehindStaysBounded) {
    const char* const sections[] = {"frmselect", "frmselect", "", "noimages", "frmselect"};
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{64}, std::size_t{100000}}) {
        SCOPED_TRACE(reserved);
        LangStore store;
        store.Reserve(8, reserved);
        std::vector<ModelEntry> model;
        std::size_t live = 0;  // the bytes the fields hold
        std::size_t mostLive = 0;
        std::size_t mostBytes = 0;
        std::uint32_t state = 2027;
        const auto next = [&state](std::uint32_t range) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % range;
        };
        for (int step = 0; step < 20000; ++step) {
            if (model.empty() || next(16) == 0) {
                const std::string section = sections[next(std::size(sections))];
                const std::string item = "item" + std::to_string(model.size());
                store.Add(section, item);
                model.push_back({section, item, "", ""});
                live += section.size() + item.size();
            } else {
                const std::size_t position = next(static_cast<std::uint32_t>(model.size()));
                const bool toolTip = next(2) == 0;
                const std::string text(next(40), static_cast<char>('a' + next(26)));
                store.Set(position, toolTip, text);
                std::string& field = toolTip ? model[position].toolTip : model[position].text;
                live = live - field.size() + text.size();
                field = text;
            }
            mostLive = std::max(mostLive, live);
            mostBytes = std::max(mostBytes, store.Bytes());
        }
        ExpectSame(store, model);
        EXPECT_LE(mostBytes, std::max(reserved, 4 * mostLive + 64));
        store.Clear();
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_EQ(store.Bytes(), 0u);
    }
}

}  // namespace
}  // namespace splash
