#pragma once
// A list of handlers called in the order they were added. Removing a handler
// (even itself) during a raise is safe; raising with no handlers does nothing.
#include <cstdint>
#include <functional>
#include <utility>
#include <deque>

namespace jm::platform {

template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint32_t;

  Id Add(Handler handler) {
    const Id id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  void Remove(Id id) {
    for (auto& h : handlers_)
      if (h.id == id) h.id = 0;
    if (raising_ == 0) Compact();
  }

  void Clear() {
    for (auto& h : handlers_) h.id = 0;
    if (raising_ == 0) Compact();
  }

  void Raise(Args... args) {
    ++raising_;
    // Handlers added during the raise are not called until the next raise.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (handlers_[i].id != 0) handlers_[i].fn(args...);
    if (--raising_ == 0) Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& h : handlers_) n += h.id != 0;
    return n;
  }

 private:
  struct Entry {
    Id id;
    Handler fn;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
  }
  std::deque<Entry> handlers_;  // deque: adding during a raise moves no running handler
  Id nextId_ = 1;
  int raising_ = 0;
};

}  // namespace jm::platform
