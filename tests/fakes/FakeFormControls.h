#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/FormControls.h"

namespace splash {

// A window for tests of the language texts: controls held by position, control arrays by giving
// several controls one name and an index each. It records every call, reads included, and can
// be told to fail any operation, for every position or for one. An assignment to a position it
// holds no control at fails.
class FakeFormControls : public FormControls {
public:
    enum class Operation {
        Name,
        SetCaption,
        ControlCount,
        Kind,
        ControlName,
        ControlIndex,
        SetControlCaption,
        SetControlText,
        SetControlToolTipText,
        SetRightToLeft,
        SetAccessibleName,
        SetControlAccessibleName,
        SetControlAccessibleDescription,
        SetControlAccessibleRole,
        SetEntryNamer,
        TellSelection,
        SetControlElevationRequired,
    };

    struct Control {
        ControlKind kind = ControlKind::Other;
        std::string name;
        // nullopt: not a member of a control array.
        std::optional<std::int16_t> index;
        std::string caption;
        std::string text;
        std::string toolTipText;
        std::string accessibleName;
        std::string accessibleDescription;
        AccessibleRole accessibleRole = AccessibleRole::Default;
        bool elevationRequired = false;
        // Empty until SetEntryNamer.
        EntryNamer entryNamer;
    };

    // One recorded call. `position` is -1 for the window's own operations; `value` is the text
    // assigned, empty for reads.
    struct Call {
        Operation operation;
        int position = -1;
        std::string value;
        bool operator==(const Call&) const = default;
    };

    std::string name = "frmSelect";
    std::string caption;
    std::string accessibleName;
    bool rightToLeft = false;
    std::vector<Control> controls;

    // Adds a control at the next position and returns that position.
    int AddControl(ControlKind kind, const std::string& controlName,
                   std::optional<std::int16_t> index = std::nullopt);
    // From now on `operation` fails: at `position` only, or everywhere when none is given.
    // A failing assignment changes nothing and returns false; a failing ControlIndex gives
    // nullopt. The reads that cannot fail by their signature (Name, Kind, ...) ignore this.
    void Fail(Operation operation, std::optional<int> position = std::nullopt);

    const std::vector<Call>& Calls() const { return calls_; }
    // The recorded calls of one operation, in order.
    std::vector<Call> CallsOf(Operation operation) const;

    std::string Name() const override;
    bool SetCaption(const std::string& text) override;
    int ControlCount() const override;
    ControlKind Kind(int position) const override;
    std::string ControlName(int position) const override;
    std::optional<std::int16_t> ControlIndex(int position) const override;
    bool SetControlCaption(int position, const std::string& text) override;
    bool SetControlText(int position, const std::string& text) override;
    bool SetControlToolTipText(int position, const std::string& text) override;
    // Records "1" or "0" as its value.
    bool SetRightToLeft(bool rightToLeft) override;
    // The accessible operations record their position (and text; SetEntryNamer and
    // TellSelection none) and fail for a position outside the window.
    bool SetAccessibleName(const std::string& text) override;
    bool SetControlAccessibleName(int position, const std::string& text) override;
    bool SetControlAccessibleDescription(int position, const std::string& text) override;
    // Records "Graphic" or "Default" as its value.
    bool SetControlAccessibleRole(int position, AccessibleRole role) override;
    bool SetEntryNamer(int position, EntryNamer namer) override;
    bool TellSelection(int position) override;
    bool SetControlElevationRequired(int position, bool required) override;

private:
    bool Fails(Operation operation, int position) const;
    bool Holds(int position) const;
    void Record(Operation operation, int position, const std::string& value = {}) const;
    bool Assign(Operation operation, int position, const std::string& text,
                std::string Control::*field);

    std::set<std::pair<Operation, int>> failing_;  // position -1: every position
    mutable std::vector<Call> calls_;
};

}  // namespace splash
