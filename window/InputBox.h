#pragma once
// The prompt of the encoder table: platform/ui's input box under the
// program's own class name.

#include "platform/ui/InputBox.h"

class CInputBox : public InputBox {
public:
    using InputBox::InputBox;
};
