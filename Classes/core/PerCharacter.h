#pragma once
// One field of every character's state, reached as a table indexed by
// character.

#include <functional>

#include "core/CharacterState.h"

/// `view[c]` is `Field` of character `c`: a data member of `CharacterState`
/// (read and written through the view) or a const member function (read
/// only). Iterates over the characters, character 0 first. Holds no state of
/// its own: it only points at the four characters.
template <auto Field> class PerCharacter {
public:
    explicit PerCharacter(CharacterState* rows) : rows_(rows) {}
    PerCharacter(const PerCharacter&) = delete;
    PerCharacter& operator=(const PerCharacter&) = delete;

    decltype(auto) operator[](int c) const { return std::invoke(Field, rows_[c]); }

    class iterator {
    public:
        explicit iterator(CharacterState* at) : at_(at) {}
        decltype(auto) operator*() const { return std::invoke(Field, *at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        CharacterState* at_;
    };
    iterator begin() const { return iterator(rows_); }
    iterator end() const { return iterator(rows_ + kCharacterCount); }

private:
    CharacterState* rows_;
};
