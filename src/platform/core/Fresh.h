#pragma once
// Running state that a copy does not take: a copied Fresh<T> starts afresh,
// from the value the original started from (its declaration's initialiser)
// for a number, a flag, a pointer or a plain value such as a vector or a
// handle, and from a default T for any other class (a list, a buffer, an
// owning pointer). A component marks its running state (timers, routine ids,
// bodies, voices, handles it finds again on its own objects) with it, so that
// its defaulted copy constructor, used by Instantiate, copies every
// designer-set field and starts the copy's running state afresh: a new field
// is copied unless its declaration says otherwise.
#include <type_traits>
#include <utility>

namespace jm::platform {

template <typename T, bool = std::is_class_v<T>>
class Fresh;

namespace fresh_detail {
// The starting value kept for a plain value; nothing for other classes.
template <typename T, bool = std::is_trivially_copyable_v<T>>
struct Start {
  T value{};
  T Get() const { return value; }
  void Set(const T& v) { value = v; }
};
template <typename T>
struct Start<T, false> {
  T Get() const { return T(); }
  void Set(const T&) {}
};
}  // namespace fresh_detail

// A class: the Fresh is a T (its members, conversions and operators are T's).
template <typename T>
class Fresh<T, true> : public T {
 public:
  Fresh() = default;
  Fresh(const T& value) : T(value) { start_.Set(value); }
  Fresh(T&& value) : T(std::move(value)) { start_.Set(*this); }
  Fresh(const Fresh& o) : T(o.start_.Get()), start_(o.start_) {}
  Fresh(Fresh&&) = default;
  // Assigning takes the other's value; the start stays this one's.
  Fresh& operator=(const Fresh& o) {
    T::operator=(static_cast<const T&>(o));
    return *this;
  }
  Fresh& operator=(Fresh&& o) {
    T::operator=(static_cast<T&&>(o));
    return *this;
  }
  Fresh& operator=(const T& value) {
    T::operator=(value);
    return *this;
  }
  Fresh& operator=(T&& value) {
    T::operator=(std::move(value));
    return *this;
  }

 private:
  [[no_unique_address]] fresh_detail::Start<T> start_;
};

// A number, a flag, an enumerator or a pointer: used as the value itself. A copy starts from
// the value the original started from (its declaration's initialiser).
template <typename T>
class Fresh<T, false> {
 public:
  Fresh() = default;
  Fresh(T value) : value_(value), start_(value) {}
  Fresh(const Fresh& o) : value_(o.start_), start_(o.start_) {}
  Fresh& operator=(const Fresh& o) {
    value_ = o.value_;
    return *this;
  }
  Fresh& operator=(T value) {
    value_ = value;
    return *this;
  }
  operator T&() { return value_; }
  operator const T&() const { return value_; }
  // Built-in compound assignments take no conversion on their left side: the
  // value's own, so a Fresh number or flag set reads like the plain one.
  template <typename U>
  Fresh& operator+=(const U& u) { value_ += u; return *this; }
  template <typename U>
  Fresh& operator-=(const U& u) { value_ -= u; return *this; }
  template <typename U>
  Fresh& operator*=(const U& u) { value_ *= u; return *this; }
  template <typename U>
  Fresh& operator/=(const U& u) { value_ /= u; return *this; }
  template <typename U>
  Fresh& operator|=(const U& u) { value_ |= u; return *this; }
  template <typename U>
  Fresh& operator&=(const U& u) { value_ &= u; return *this; }
  Fresh& operator++() { ++value_; return *this; }
  Fresh& operator--() { --value_; return *this; }
  T operator++(int) { return value_++; }
  T operator--(int) { return value_--; }
  // A pointer: its target's members.
  T operator->() const requires std::is_pointer_v<T> { return value_; }

 private:
  T value_{};
  T start_{};
};

}  // namespace jm::platform
