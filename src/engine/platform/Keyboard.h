// The on-screen keyboard. On a phone it is the system keyboard; on a desktop it is SDL's
// text input (typed text arrives as the frame's text). Headless runs only record the request.
#pragma once

#include <string>

namespace engine {

struct KeyboardRequest {
    std::string text;  // the field's current text
    bool autocorrection = false;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
};

class Keyboard {
public:
    void open(KeyboardRequest request) {
        request_ = std::move(request);
        open_ = true;
        ++opened_;
    }
    void close() { open_ = false; }
    bool isOpen() const { return open_; }
    const KeyboardRequest& request() const { return request_; }
    // How many times it was opened (tests).
    int openCount() const { return opened_; }

private:
    KeyboardRequest request_;
    bool open_ = false;
    int opened_ = 0;
};

}  // namespace engine
