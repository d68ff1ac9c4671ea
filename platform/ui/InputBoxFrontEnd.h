#pragma once
// What the input box's steps ask of a front-end's prompt window.

#include "platform/ui/InputBox.h"

#include <memory>
#include <string>

struct InputBox::FrontEnd {
    virtual ~FrontEnd() = default;
    // Builds the hidden window and its controls, the entry focused; false
    // when the window cannot be made.
    virtual bool Create(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) = 0;
    // The owner's input taken away, the box centred on it, shown and painted.
    virtual void ShowOnOwner() = 0;
    // Until PostEnd's message arrives, or the application quits.
    virtual void Wait() = 0;
    // Hidden, the owner's input given back.
    virtual void Hide() = 0;
    virtual std::string EntryText() const = 0;
    virtual void PostEnd() = 0;
};

std::unique_ptr<InputBox::FrontEnd> MakeInputBoxFrontEnd(InputBox& box, DialogWindow& owner);
