/*
 * Stores one callable behind a fixed signature by type erasure: buf_ holds either the callable
 * itself or a pointer to it on the heap, and ops_ points to the static function table for that
 * form. Emplace picks the form once, at construction; calls, copies, moves and destruction then go
 * through the table without knowing the type. A null ops_ means empty, and buf_ then holds no live
 * object.
 */
#pragma once
// A callable holder like std::function that keeps callables of up to `Size`
// bytes inside itself, so that handing over a lambda with a few captures (a
// tween's target, its start and end) allocates nothing; larger ones go to the
// heap. Copyable when the callable is; calling an empty one is a programmer
// error.
#include <cassert>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace jm::platform {

template <typename Signature, std::size_t Size = 64>
class InlineFunction;

template <typename R, typename... Args, std::size_t Size>
class InlineFunction<R(Args...), Size> {
 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}
  template <typename F, typename D = std::decay_t<F>,
            typename = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  InlineFunction(F&& f) {  // NOLINT: converts like std::function
    // An empty std::function or null function pointer gives an empty holder, so operator bool
    // reports it instead of hiding it behind a wrapper.
    if constexpr (std::is_same_v<D, std::function<R(Args...)>> || std::is_pointer_v<D>)
      if (!f) return;
    Emplace<D>(std::forward<F>(f));
  }
  InlineFunction(const InlineFunction& o) {
    if (o.ops_) o.ops_->copy(buf_, o.buf_);
    ops_ = o.ops_;
  }
  InlineFunction(InlineFunction&& o) noexcept {
    if (o.ops_) o.ops_->move(buf_, o.buf_);
    ops_ = o.ops_;
    // The table's move has already ended the source's object, so clearing its ops_ keeps its
    // destructor from destroying that object again.
    o.ops_ = nullptr;
  }
  InlineFunction& operator=(const InlineFunction& o) {
    // Copies into a temporary first: if copying the callable throws, this holder keeps its old
    // one.
    if (this != &o) *this = InlineFunction(o);
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      if (o.ops_) o.ops_->move(buf_, o.buf_);
      ops_ = o.ops_;
      o.ops_ = nullptr;
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  R operator()(Args... args) const {
    assert(ops_);
    // The cast lets a const holder run a callable that changes its own state, such as a mutable
    // lambda.
    return ops_->call(const_cast<unsigned char*>(buf_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
    void (*destroy)(void*) noexcept;
  };

  // The move must not throw because the holder's own move is noexcept. With the default Size, a
  // normally aligned 48-byte callable with such a move stays inside, and an 80-byte one goes to
  // the heap.
  template <typename F>
  static constexpr bool kFitsInside =
      sizeof(F) <= Size && alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

  template <typename F>
  struct Inside {
    static F& Get(void* b) { return *std::launder(static_cast<F*>(b)); }
    static constexpr Ops kOps{
        [](void* b, Args&&... a) -> R { return std::invoke(Get(b), std::forward<Args>(a)...); },
        [](void* to, const void* from) { ::new (to) F(Get(const_cast<void*>(from))); },
        [](void* to, void* from) noexcept {
          ::new (to) F(std::move(Get(from)));
          Get(from).~F();
        },
        [](void* b) noexcept { Get(b).~F(); }};
  };
  // Only the pointer sits in buf_, so a move hands over the heap object without moving the
  // callable.
  template <typename F>
  struct Outside {
    static F*& Get(void* b) { return *std::launder(static_cast<F**>(b)); }
    static constexpr Ops kOps{
        [](void* b, Args&&... a) -> R { return std::invoke(*Get(b), std::forward<Args>(a)...); },
        [](void* to, const void* from) { ::new (to) F*(new F(*Get(const_cast<void*>(from)))); },
        [](void* to, void* from) noexcept { ::new (to) F*(Get(from)); },
        [](void* b) noexcept { delete Get(b); }};
  };

  template <typename F, typename A>
  void Emplace(A&& f) {
    if constexpr (kFitsInside<F>) {
      ::new (buf_) F(std::forward<A>(f));
      ops_ = &Inside<F>::kOps;
    } else {
      ::new (buf_) F*(new F(std::forward<A>(f)));
      ops_ = &Outside<F>::kOps;
    }
  }
  void Reset() noexcept {
    if (ops_) ops_->destroy(buf_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buf_[Size];
  const Ops* ops_ = nullptr;
};

}  // namespace jm::platform
