#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Layout.h"
#include "catalogue/Preview.h"
#include "lang/Language.h"
#include "platform/FormControls.h"

namespace splash {

// What a screen reader hears from frmSelect beyond what the window shows. Every name and
// description is decided here, once, from the layout table, the texts the window shows (language
// texts included) and the language table; the front ends only hand them to their toolkit
// (FormControls' accessible operations).
//
// The texts that are not on the window are language items of the window's section, named
// "<control>.<property>" (frmSelect,cmdFromLeft.AccessibleName,Add to the show order). A
// language file may give any of them; an empty or missing one keeps its English text below.
inline constexpr std::string_view kAccessibleName = "AccessibleName";
// The preview's description while it shows a picture: "{name}" is replaced by the image's file
// name, "{width}" and "{height}" by its size in pixels.
inline constexpr std::string_view kPictureDescription = "PictureDescription";
// The preview's description while it shows nothing.
inline constexpr std::string_view kEmptyDescription = "EmptyDescription";
// The name of a list's empty entry: the show order's last entry, before which Add appends.
inline constexpr std::string_view kEndEntryName = "EndEntryName";

struct AccessibleText {
    std::string_view control;
    std::string_view property;
    std::string_view english;
};

inline constexpr std::array<AccessibleText, 8> kAccessibleTexts = {{
    {"cmdFromLeft", kAccessibleName, "Add to the show order"},
    {"cmdFromRight", kAccessibleName, "Remove from the show order"},
    {"cmdUp", kAccessibleName, "Move up"},
    {"cmdDown", kAccessibleName, "Move down"},
    {"imgPreview", kAccessibleName, "Preview"},
    {"imgPreview", kPictureDescription, "{name}, {width} by {height} pixels"},
    {"imgPreview", kEmptyDescription, "No preview"},
    {"lstRight", kEndEntryName, "End of the show order"},
}};

// The label whose caption names a list box.
struct LabelFor {
    std::string_view list;
    std::string_view label;
};
inline constexpr std::array<LabelFor, 2> kListLabels = {{
    {"lstLeft", "lblLeft"},
    {"lstRight", "lblRight"},
}};

// What the window shows: its caption, and each control's caption and tooltip by the window's
// positions.
struct ShownTexts {
    std::string caption;
    std::vector<std::string> captions;
    std::vector<std::string> toolTips;
};

// Applies the language texts to `window` (Language::ApplyLanguage) and returns what it shows
// afterwards: the layout table's texts (by control name; CaptionIn for a window of `direction`),
// replaced by every language text whose assignment the window accepted.
ShownTexts ApplyLanguageTexts(const Language& language, FormControls& window,
                              LayoutDirection direction = LayoutDirection::LeftToRight);

// The caption the control at `position` shows; empty for none, and for a position of no control.
std::string CaptionAt(const ShownTexts& shown, int position);

// Every text a screen reader gets from the window, decided once after the language texts.
//   The window's name is its caption.
//   A control's name is its language item "<control>.AccessibleName" when the file gives one,
//   else its English text above; else, for a list box, the caption of its label, and for a
//   control that shows a caption, that caption; access-key marks are removed from captions.
//   A control's description is its tooltip; the preview's is PreviewDescription's.
//   The preview (an Image control) is a Graphic; every other control's role is the toolkit's.
//   A list's entries are named by EntryName, with the list's "EndEntryName" text.
struct AccessibleTexts {
    std::string windowName;
    // By the window's positions; an empty text leaves the property to the toolkit.
    std::vector<std::string> controlNames;
    std::vector<std::string> names;
    std::vector<AccessibleRole> roles;
    std::vector<std::string> descriptions;
    std::vector<std::string> endEntryNames;
    std::string pictureDescription;
    std::string emptyDescription;

    // The position of the control named `name`; -1 when the window has none.
    int Position(std::string_view name) const;
};

AccessibleTexts DecideAccessibleTexts(const Language& language, const FormControls& window,
                                      const ShownTexts& shown);

// Hands the window's name, every control's role (where it is not Default), name and
// description, and each list box's entry namer to the window. Failed assignments are ignored: the
// toolkit keeps its own.
void ApplyAccessibleTexts(const AccessibleTexts& texts, FormControls& window);

// A caption as it is read: each "&&" becomes "&", and every other "&" before a character (an
// access-key mark) is dropped; a last "&" stays.
std::string WithoutAccessKeyMarks(std::string_view caption);

// An entry's name: its text without the leading blank the lists give every image; the empty
// entry takes `endEntryName`.
std::string EntryName(std::string_view entryText, std::string_view endEntryName);

// The preview's description: the picture description with the image's name and size filled in,
// or the empty description when the preview shows nothing (nullopt).
struct ShownPicture {
    std::string name;
    PictureSize size;
};
std::string PreviewDescription(const AccessibleTexts& texts,
                               const std::optional<ShownPicture>& picture);

}  // namespace splash
