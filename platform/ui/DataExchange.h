#pragma once
// Binding of a dialog's control members to its controls by id. A dialog
// names each member once, in DoDataExchange; the dialog builds the control
// in the role the member asks for (a shaded button, a grid, ...) and then
// points the member at it.

#include <algorithm>
#include <functional>
#include <vector>

class DialogWindow;

// What a bound member makes of its control.
enum class ControlRole { Edit, Address, ShadedButton, Grid, Label, CheckBox, ComboBox, Canvas };

class DataExchange {
public:
    struct Binding {
        int id;
        ControlRole role;
        std::function<void(DialogWindow& dialog)> attach;
        std::function<bool(const DialogWindow& dialog)> isAttached;
    };

    void Add(Binding binding) { m_bindings.push_back(std::move(binding)); }
    const std::vector<Binding>& bindings() const { return m_bindings; }
    const Binding* Find(int id) const {
        auto found = std::find_if(m_bindings.begin(), m_bindings.end(),
                                  [id](const Binding& b) { return b.id == id; });
        return found == m_bindings.end() ? nullptr : &*found;
    }

private:
    std::vector<Binding> m_bindings;
};
