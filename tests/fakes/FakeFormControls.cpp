/*
 * Plays a window whose state is plain data: a test fills the controls, runs code against them,
 * then reads back the changed values and the list of calls. An operation is recorded before its
 * outcome is decided, so refused attempts appear in the list as well. Planned failures are kept
 * apart from the controls and stay in force once set, so they can be set before the controls they
 * concern are added.
 */
#include "tests/fakes/FakeFormControls.h"

namespace splash {

namespace {
// Serves both as the recorded position of the window's own operations and as the failure key that
// matches every position.
constexpr int kEverywhere = -1;
}

// Controls are appended, so the first one gets position 0 and later additions leave earlier
// positions as they were.
int FakeFormControls::AddControl(ControlKind kind, const std::string& controlName,
                                 std::optional<std::int16_t> index) {
    Control control;
    control.kind = kind;
    control.name = controlName;
    control.index = index;
    controls.push_back(std::move(control));
    return static_cast<int>(controls.size()) - 1;
}

// Planning the same failure twice has no further effect, since the keys form a set.
void FakeFormControls::Fail(Operation operation, std::optional<int> position) {
    failing_.insert({operation, position.value_or(kEverywhere)});
}

// Gives copies, so the result does not grow with later calls, unlike the reference from Calls().
std::vector<FakeFormControls::Call> FakeFormControls::CallsOf(Operation operation) const {
    std::vector<Call> result;
    for (const auto& call : calls_) {
        if (call.operation == operation) {
            result.push_back(call);
        }
    }
    return result;
}

// After Fail(SetControlText, 2), position 2 fails and position 1 does not; after
// Fail(SetControlText) the stored key has -1 and both fail.
bool FakeFormControls::Fails(Operation operation, int position) const {
    return failing_.contains({operation, kEverywhere}) || failing_.contains({operation, position});
}

// Const because the reads that call it are const; calls_ is mutable for this reason.
void FakeFormControls::Record(Operation operation, int position, const std::string& value) const {
    calls_.push_back(Call{operation, position, value});
}

std::string FakeFormControls::Name() const {
    Record(Operation::Name, kEverywhere);
    return name;
}

bool FakeFormControls::SetCaption(const std::string& text) {
    Record(Operation::SetCaption, kEverywhere, text);
    if (Fails(Operation::SetCaption, kEverywhere)) {
        return false;
    }
    caption = text;
    return true;
}

int FakeFormControls::ControlCount() const {
    Record(Operation::ControlCount, kEverywhere);
    return static_cast<int>(controls.size());
}

ControlKind FakeFormControls::Kind(int position) const {
    Record(Operation::Kind, position);
    // A position without a control makes at() throw std::out_of_range, a negative one too, as the
    // cast turns it into a huge number. The call is recorded by then.
    return controls.at(static_cast<std::size_t>(position)).kind;
}

std::string FakeFormControls::ControlName(int position) const {
    Record(Operation::ControlName, position);
    return controls.at(static_cast<std::size_t>(position)).name;
}

std::optional<std::int16_t> FakeFormControls::ControlIndex(int position) const {
    Record(Operation::ControlIndex, position);
    // Comes before the lookup, so a planned failure gives nullopt even where at() would throw. The
    // caller sees the same value as for a control outside any array.
    if (Fails(Operation::ControlIndex, position)) {
        return std::nullopt;
    }
    return controls.at(static_cast<std::size_t>(position)).index;
}

// Shared by the text setters; `field` picks which string of the control is written. With three
// controls, positions 0 to 2 are accepted.
bool FakeFormControls::Assign(Operation operation, int position, const std::string& text,
                              std::string Control::*field) {
    Record(operation, position, text);
    if (Fails(operation, position) || position < 0 ||
        static_cast<std::size_t>(position) >= controls.size()) {
        return false;
    }
    controls.at(static_cast<std::size_t>(position)).*field = text;
    return true;
}

bool FakeFormControls::SetControlCaption(int position, const std::string& text) {
    return Assign(Operation::SetControlCaption, position, text, &Control::caption);
}

bool FakeFormControls::SetControlText(int position, const std::string& text) {
    return Assign(Operation::SetControlText, position, text, &Control::text);
}

bool FakeFormControls::SetControlToolTipText(int position, const std::string& text) {
    return Assign(Operation::SetControlToolTipText, position, text, &Control::toolTipText);
}

bool FakeFormControls::SetAccessibleName(const std::string& text) {
    Record(Operation::SetAccessibleName, kEverywhere, text);
    if (Fails(Operation::SetAccessibleName, kEverywhere)) {
        return false;
    }
    accessibleName = text;
    return true;
}

bool FakeFormControls::Holds(int position) const {
    return position >= 0 && static_cast<std::size_t>(position) < controls.size();
}

bool FakeFormControls::SetControlAccessibleName(int position, const std::string& text) {
    // Records here because Assign is not reached; either way the call is recorded exactly once.
    if (!Holds(position)) {
        Record(Operation::SetControlAccessibleName, position, text);
        return false;
    }
    return Assign(Operation::SetControlAccessibleName, position, text, &Control::accessibleName);
}

bool FakeFormControls::SetControlAccessibleDescription(int position, const std::string& text) {
    if (!Holds(position)) {
        Record(Operation::SetControlAccessibleDescription, position, text);
        return false;
    }
    return Assign(Operation::SetControlAccessibleDescription, position, text,
                  &Control::accessibleDescription);
}

bool FakeFormControls::SetControlAccessibleRole(int position, AccessibleRole role) {
    // Any role but Graphic is recorded as "Default", while the control keeps the role it was
    // given.
    Record(Operation::SetControlAccessibleRole, position,
           role == AccessibleRole::Graphic ? "Graphic" : "Default");
    // Holds must pass before the unchecked indexing below.
    if (!Holds(position) || Fails(Operation::SetControlAccessibleRole, position)) {
        return false;
    }
    controls[static_cast<std::size_t>(position)].accessibleRole = role;
    return true;
}

bool FakeFormControls::SetControlElevationRequired(int position, bool required) {
    Record(Operation::SetControlElevationRequired, position, required ? "true" : "false");
    if (!Holds(position) || Fails(Operation::SetControlElevationRequired, position)) {
        return false;
    }
    controls[static_cast<std::size_t>(position)].elevationRequired = required;
    return true;
}

bool FakeFormControls::SetEntryNamer(int position, EntryNamer namer) {
    Record(Operation::SetEntryNamer, position);
    if (!Holds(position) || Fails(Operation::SetEntryNamer, position)) {
        return false;
    }
    // Moved only after the checks, so a refused call leaves the earlier namer in place.
    controls[static_cast<std::size_t>(position)].entryNamer = std::move(namer);
    return true;
}

bool FakeFormControls::SetRightToLeft(bool mirrored) {
    Record(Operation::SetRightToLeft, kEverywhere, mirrored ? "1" : "0");
    if (Fails(Operation::SetRightToLeft, kEverywhere)) {
        return false;
    }
    rightToLeft = mirrored;
    return true;
}

// Changes no control; the recorded call is its only trace.
bool FakeFormControls::TellSelection(int position) {
    Record(Operation::TellSelection, position);
    return Holds(position) && !Fails(Operation::TellSelection, position);
}

}  // namespace splash
