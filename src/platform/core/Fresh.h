#pragma once
// Running state that a copy does not take: a copied Fresh<T> starts afresh
// (a class as a default T, a number as its declaration's initialiser). A component marks its running state (timers, routine
// ids, handles it finds again on its own objects) with it, so that its
// defaulted copy constructor, used by Instantiate, copies every designer-set
// field and starts the copy's running state afresh: a new field is copied
// unless its declaration says otherwise.
#include <type_traits>
#include <utility>

namespace jm::platform {

template <typename T, bool = std::is_class_v<T>>
class Fresh;

// A class: the Fresh is a T (its members, conversions and operators are T's).
template <typename T>
class Fresh<T, true> : public T {
 public:
  Fresh() = default;
  Fresh(const T& value) : T(value) {}
  Fresh(T&& value) : T(std::move(value)) {}
  Fresh(const Fresh&) : T() {}
  Fresh(Fresh&&) = default;
  Fresh& operator=(const Fresh&) = default;
  Fresh& operator=(Fresh&&) = default;
  Fresh& operator=(const T& value) {
    T::operator=(value);
    return *this;
  }
  Fresh& operator=(T&& value) {
    T::operator=(std::move(value));
    return *this;
  }
};

// A number, a flag or a pointer: used as the value itself. A copy starts from
// the value the original started from (its declaration's initialiser).
template <typename T>
class Fresh<T, false> {
 public:
  Fresh() = default;
  Fresh(T value) : value_(value), start_(value) {}
  Fresh(const Fresh& o) : value_(o.start_), start_(o.start_) {}
  Fresh& operator=(const Fresh&) = default;
  Fresh& operator=(T value) {
    value_ = value;
    return *this;
  }
  operator T&() { return value_; }
  operator const T&() const { return value_; }

 private:
  T value_{};
  T start_{};
};

}  // namespace jm::platform
