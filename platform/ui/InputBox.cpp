// The input box's steps and results, the same on every front-end.

#include "platform/ui/InputBox.h"

#include "platform/ui/InputBoxFrontEnd.h"
#include "platform/ui/WindowStyles.h"

InputBox::InputBox(DialogWindow& owner)
    : m_nResult(IDCANCEL), m_frontEnd(MakeInputBoxFrontEnd(*this, owner)) {}

InputBox::~InputBox() = default;

int InputBox::ShowModal(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) {
    if (!m_frontEnd->Create(prompt, title, defaultText))
        return m_nResult; // the owner was never disabled
    m_frontEnd->ShowOnOwner();
    m_frontEnd->Wait();
    m_frontEnd->Hide();
    return m_nResult;
}

void InputBox::DestroyWindow() {
    delete this;
}

void InputBox::OnOK() {
    m_nResult = IDOK;
    m_strResult = m_frontEnd->EntryText();
    m_frontEnd->PostEnd();
}

void InputBox::OnCancel() {
    m_nResult = IDCANCEL;
    m_strResult.clear();
    m_frontEnd->PostEnd();
}
