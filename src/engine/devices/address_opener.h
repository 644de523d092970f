#pragma once

#include <functional>
#include <string>

namespace Engine {

/// Opens an address, such as a web page, in the program that the desktop has for it (xdg-open), and does not wait for
/// it. `Service<AddressOpener>()`; a program without a desktop, such as a test, hands it a handler of its own.
class AddressOpener {
public:
    using Handler = std::function<void(const std::string& address)>;

    /// Takes the addresses in place of the desktop; an empty one gives them back to it.
    void SetHandler(Handler handler) { _handler = std::move(handler); }
    /// A failure to start the desktop's program is logged.
    void Open(const std::string& address) const;

private:
    Handler _handler;
};

} // namespace Engine
