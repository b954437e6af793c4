/*
 * Turns the layout table, the language table and built-in English texts into the names, roles and
 * descriptions a screen reader gets. ApplyLanguageTexts runs first and returns the captions and
 * tooltips the window ended up with; DecideAccessibleTexts works from that result, and
 * ApplyAccessibleTexts hands the decision to the window. Their vectors are parallel, indexed by
 * the window's control positions, so the controls must keep their order between these calls.
 * PreviewDescription and EntryName give the texts that depend on the picture or entry shown at the
 * moment.
 */
#include "app/Accessibility.h"

#include <utility>

#include "app/Layout.h"
#include "lang/Windows1252.h"

namespace splash {
namespace {

// The window as ApplyLanguage sees it, every call passed on; the texts the window accepted are
// kept, so that the names read what is shown.
class ShownTextsRecorder : public FormControls {
public:
    ShownTextsRecorder(FormControls& window, ShownTexts& shown) : window_(window), shown_(shown) {}

    std::string Name() const override { return window_.Name(); }
    bool SetCaption(const std::string& text) override {
        return Keep(window_.SetCaption(text), shown_.caption, text);
    }
    int ControlCount() const override { return window_.ControlCount(); }
    ControlKind Kind(int position) const override { return window_.Kind(position); }
    std::string ControlName(int position) const override { return window_.ControlName(position); }
    std::optional<std::int16_t> ControlIndex(int position) const override {
        return window_.ControlIndex(position);
    }
    bool SetControlCaption(int position, const std::string& text) override {
        return Keep(window_.SetControlCaption(position, text), shown_.captions, position, text);
    }
    // Passed on without being kept: ShownTexts has no place for a control's text, and no name is
    // taken from it.
    bool SetControlText(int position, const std::string& text) override {
        return window_.SetControlText(position, text);
    }
    bool SetControlToolTipText(int position, const std::string& text) override {
        return Keep(window_.SetControlToolTipText(position, text), shown_.toolTips, position, text);
    }
    bool SetRightToLeft(bool rightToLeft) override { return window_.SetRightToLeft(rightToLeft); }
    bool SetAccessibleName(const std::string& text) override {
        return window_.SetAccessibleName(text);
    }
    bool SetControlAccessibleName(int position, const std::string& text) override {
        return window_.SetControlAccessibleName(position, text);
    }
    bool SetControlAccessibleDescription(int position, const std::string& text) override {
        return window_.SetControlAccessibleDescription(position, text);
    }
    bool SetControlAccessibleRole(int position, AccessibleRole role) override {
        return window_.SetControlAccessibleRole(position, role);
    }
    bool SetEntryNamer(int position, EntryNamer namer) override {
        return window_.SetEntryNamer(position, std::move(namer));
    }
    bool TellSelection(int position) override { return window_.TellSelection(position); }

private:
    // The window's setter has already run when this is called, as its result is the first
    // argument. A refused text leaves the earlier one in place, and the result goes back
    // unchanged, so the caller sees the window's own answer.
    static bool Keep(bool accepted, std::string& kept, const std::string& text) {
        if (accepted) {
            kept = text;
        }
        return accepted;
    }
    static bool Keep(bool accepted, std::vector<std::string>& kept, int position,
                     const std::string& text) {
        // Only overwrites elements that exist and never grows the vector, so a position outside
        // the table is ignored here though the window accepted it.
        if (accepted && position >= 0 && static_cast<std::size_t>(position) < kept.size()) {
            kept[static_cast<std::size_t>(position)] = text;
        }
        return accepted;
    }

    FormControls& window_;
    ShownTexts& shown_;
};

// The language text of the window's item "<control>.<property>"; empty when the file gives none.
std::string LanguageItem(const Language& language, const std::string& section,
                         std::string_view control, std::string_view property) {
    return language.ItemText(section,
                             LowerUtf8(std::string(control) + "." + std::string(property)));
}

// Compares both parts exactly, case included. Both are needed because imgPreview has three rows
// that differ only in the property; no matching row gives an empty text.
std::string_view EnglishText(std::string_view control, std::string_view property) {
    for (const AccessibleText& text : kAccessibleTexts) {
        if (text.control == control && text.property == property) {
            return text.english;
        }
    }
    return {};
}

// The language file's text for the item, or its English text.
std::string Decide(const Language& language, const std::string& section, std::string_view control,
                   std::string_view property) {
    std::string text = LanguageItem(language, section, control, property);
    // An empty language text counts as missing. The result is still empty when the table has no
    // row either, which is what lets DecideAccessibleTexts fall back to a caption.
    return text.empty() ? std::string(EnglishText(control, property)) : text;
}

std::string_view LabelOf(std::string_view list) {
    for (const LabelFor& row : kListLabels) {
        if (row.list == list) {
            return row.label;
        }
    }
    return {};
}

// Fills in the placeholders in one pass, so that a value that itself reads like a placeholder
// (an image named SPLASH{width}.DAT) stays as it is.
struct Placeholder {
    std::string_view name;
    std::string value;
};
// At each position a matching placeholder is replaced and skipped whole; otherwise one byte is
// copied. "{name}, {width} by {height} pixels" with A.DAT, 640 and 480 gives "A.DAT, 640 by 480
// pixels". Braces around an unknown word stay as they are.
std::string FillIn(std::string_view text, const std::array<Placeholder, 3>& placeholders) {
    std::string filled;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const Placeholder& placeholder : placeholders) {
            if (text.substr(i).starts_with(placeholder.name)) {
                filled += placeholder.value;
                i += placeholder.name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            filled += text[i++];
        }
    }
    return filled;
}

}  // namespace

std::string CaptionAt(const ShownTexts& shown, int position) {
    // Position's -1 for a name it did not find ends here too, so callers can pass its result on
    // unchecked.
    if (position < 0 || static_cast<std::size_t>(position) >= shown.captions.size()) {
        return {};
    }
    return shown.captions[static_cast<std::size_t>(position)];
}

ShownTexts ApplyLanguageTexts(const Language& language, FormControls& window,
                              LayoutDirection direction) {
    ShownTexts shown;
    shown.caption = FrmSelectWindow().caption;
    const int count = window.ControlCount();
    for (int position = 0; position < count; ++position) {
        const auto layout = FindControl(window.ControlName(position));
        // A control the layout table does not know still gets an empty element, or every later
        // caption would move to the wrong position.
        shown.captions.emplace_back(layout ? CaptionIn(*layout, direction) : std::string_view());
        shown.toolTips.emplace_back(layout ? layout->toolTip : std::string_view());
    }
    // Created only after both vectors have their full length, since the recorder can replace
    // elements but not add them.
    ShownTextsRecorder recorder(window, shown);
    language.ApplyLanguage(recorder);
    return shown;
}

int AccessibleTexts::Position(std::string_view name) const {
    for (std::size_t i = 0; i < controlNames.size(); ++i) {
        if (controlNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AccessibleTexts DecideAccessibleTexts(const Language& language, const FormControls& window,
                                      const ShownTexts& shown) {
    const std::string section = LowerUtf8(window.Name());
    AccessibleTexts texts;
    texts.windowName = shown.caption;
    const int count = window.ControlCount();
    for (int position = 0; position < count; ++position) {
        // All names are gathered before any is decided, because a list box's label may stand at a
        // later position than the list and Position finds only what is already here.
        texts.controlNames.push_back(window.ControlName(position));
    }
    for (int position = 0; position < count; ++position) {
        const std::string& control = texts.controlNames[static_cast<std::size_t>(position)];
        const ControlKind kind = window.Kind(position);
        std::string name = Decide(language, section, control, kAccessibleName);
        // lstLeft has no AccessibleName row in the English table, so without a language item it
        // takes the caption of lblLeft.
        if (name.empty() && kind == ControlKind::ListBox) {
            name = WithoutAccessKeyMarks(CaptionAt(shown, texts.Position(LabelOf(control))));
        } else if (name.empty() && TakesCaption(kind)) {
            name = WithoutAccessKeyMarks(CaptionAt(shown, position));
        }
        texts.names.push_back(std::move(name));
        // Toolkits announce a control that only paints as a plain widget or a label; the preview
        // is a picture.
        texts.roles.push_back(kind == ControlKind::Image ? AccessibleRole::Graphic
                                                         : AccessibleRole::Default);
        texts.descriptions.push_back(static_cast<std::size_t>(position) < shown.toolTips.size()
                                         ? shown.toolTips[static_cast<std::size_t>(position)]
                                         : std::string());
        // Controls that are not lists get an empty element to keep this vector in step with the
        // others.
        texts.endEntryNames.push_back(kind == ControlKind::ListBox
                                          ? Decide(language, section, control, kEndEntryName)
                                          : std::string());
    }
    texts.pictureDescription = Decide(language, section, "imgPreview", kPictureDescription);
    texts.emptyDescription = Decide(language, section, "imgPreview", kEmptyDescription);
    // Must follow the loop, which has just stored the preview's tooltip as its description; this
    // replaces it.
    if (const int preview = texts.Position("imgPreview"); preview >= 0) {
        // Nothing is shown before the first entry is selected.
        texts.descriptions[static_cast<std::size_t>(preview)] = texts.emptyDescription;
    }
    return texts;
}

void ApplyAccessibleTexts(const AccessibleTexts& texts, FormControls& window) {
    window.SetAccessibleName(texts.windowName);
    for (std::size_t i = 0; i < texts.names.size(); ++i) {
        const int position = static_cast<int>(i);
        if (texts.roles[i] != AccessibleRole::Default) {
            window.SetControlAccessibleRole(position, texts.roles[i]);
        }
        window.SetControlAccessibleName(position, texts.names[i]);
        window.SetControlAccessibleDescription(position, texts.descriptions[i]);
        if (window.Kind(position) == ControlKind::ListBox) {
            // The namer holds its own copy of the end text, so it does not depend on `texts`
            // living as long as the window.
            window.SetEntryNamer(position, [end = texts.endEntryNames[i]](const std::string& text) {
                return EntryName(text, end);
            });
        }
    }
}

std::string WithoutAccessKeyMarks(std::string_view caption) {
    std::string read;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the mark and lets the next character through unexamined, which is how the second
        // "&" of a pair survives: "Save && E&xit" is read as "Save & Exit". A last "&" has nothing
        // after it and is copied.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        read += caption[i];
    }
    return read;
}

std::string EntryName(std::string_view entryText, std::string_view endEntryName) {
    if (entryText.empty()) {
        return std::string(endEntryName);
    }
    // Removes one blank at most, so a file name that itself begins with a blank keeps it. An entry
    // of a single blank becomes an empty name, not `endEntryName`, as that case was settled above.
    if (entryText.front() == ' ') {
        entryText.remove_prefix(1);
    }
    return std::string(entryText);
}

std::string PreviewDescription(const AccessibleTexts& texts,
                               const std::optional<ShownPicture>& picture) {
    if (!picture) {
        return texts.emptyDescription;
    }
    // The text may come from a language file, so it may use the placeholders in another order,
    // repeat them or leave some out; FillIn handles each where it stands.
    return FillIn(texts.pictureDescription, {{{"{name}", picture->name},
                                              {"{width}", std::to_string(picture->size.width)},
                                              {"{height}", std::to_string(picture->size.height)}}});
}

}  // namespace splash
