#include "tests/fakes/FakeFormControls.h"

namespace splash {

namespace {
constexpr int kEverywhere = -1;
}

int FakeFormControls::AddControl(ControlKind kind, const std::string& controlName,
                                 std::optional<std::int16_t> index) {
    controls.push_back(Control{kind, controlName, index, {}, {}, {}});
    return static_cast<int>(controls.size()) - 1;
}

void FakeFormControls::Fail(Operation operation, std::optional<int> position) {
    failing_.insert({operation, position.value_or(kEverywhere)});
}

std::vector<FakeFormControls::Call> FakeFormControls::CallsOf(Operation operation) const {
    std::vector<Call> result;
    for (const auto& call : calls_) {
        if (call.operation == operation) {
            result.push_back(call);
        }
    }
    return result;
}

bool FakeFormControls::Fails(Operation operation, int position) const {
    return failing_.contains({operation, kEverywhere}) || failing_.contains({operation, position});
}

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
    return controls.at(static_cast<std::size_t>(position)).kind;
}

std::string FakeFormControls::ControlName(int position) const {
    Record(Operation::ControlName, position);
    return controls.at(static_cast<std::size_t>(position)).name;
}

std::optional<std::int16_t> FakeFormControls::ControlIndex(int position) const {
    Record(Operation::ControlIndex, position);
    if (Fails(Operation::ControlIndex, position)) {
        return std::nullopt;
    }
    return controls.at(static_cast<std::size_t>(position)).index;
}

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

}  // namespace splash
