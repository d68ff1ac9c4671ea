#pragma once
// Binding of a dialog's control members to its controls by id. A dialog
// names each member once, in DoDataExchange; the dialog builds the control
// with the member's class and then points the member at it.

#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

class DataExchange {
public:
    struct Binding {
        int id;
        std::function<QWidget*(QWidget* parent)> create;
        std::function<void(QWidget* control)> attach;
        std::function<bool(QWidget* control)> isAttachedTo;
    };

    template <class Widget> void Control(int id, Widget*& member) {
        m_bindings.push_back({
            id,
            [](QWidget* parent) -> QWidget* { return new Widget(parent); },
            [&member](QWidget* control) { member = static_cast<Widget*>(control); },
            [&member](QWidget* control) { return member == control; },
        });
    }

    const std::vector<Binding>& bindings() const { return m_bindings; }
    const Binding* Find(int id) const {
        auto found = std::find_if(m_bindings.begin(), m_bindings.end(),
                                  [id](const Binding& b) { return b.id == id; });
        return found == m_bindings.end() ? nullptr : &*found;
    }

private:
    std::vector<Binding> m_bindings;
};

template <class Widget> void DDX_Control(DataExchange& dx, int id, Widget*& member) {
    dx.Control(id, member);
}
