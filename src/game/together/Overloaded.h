// One callable made of several lambdas, for std::visit over the messages a game receives: each
// lambda takes the message kind it handles.
#pragma once

namespace game::together {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace game::together
