#pragma once
// A list of handlers called in the order they were added. Removing a handler
// (even itself) during a raise is safe; raising with no handlers does nothing.
//
// Connect returns a Connection: the handler stays connected while the
// Connection lives and is removed when it is destroyed, so a component that
// keeps it as a member cannot be called after it is freed. Either side may go
// first: a Connection to a signal that is gone does nothing. Copies start
// afresh (a copied signal has no handlers, a copied Connection is not
// connected), so a component's defaulted copy never shares handlers.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace jm::platform {

namespace detail {
// What a Connection sees of its signal.
class SignalLink {
 public:
  virtual void Remove(std::uint32_t id) = 0;
  virtual bool Has(std::uint32_t id) const = 0;

 protected:
  ~SignalLink() = default;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) noexcept {}
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& o) noexcept : link_(std::move(o.link_)), id_(std::exchange(o.id_, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      link_ = std::move(o.link_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto link = link_.lock()) link->Remove(id_);
    link_.reset();
    id_ = 0;
  }
  bool connected() const {
    auto link = link_.lock();
    return link && link->Has(id_);
  }

 private:
  template <typename...>
  friend class Signal;
  Connection(std::weak_ptr<detail::SignalLink> link, std::uint32_t id) : link_(std::move(link)), id_(id) {}
  std::weak_ptr<detail::SignalLink> link_;
  std::uint32_t id_ = 0;
};

template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint32_t;

  Signal() = default;
  Signal(const Signal&) noexcept {}
  Signal& operator=(const Signal&) = delete;
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&&) noexcept = default;

  // The handler stays until Remove(id); prefer Connect where the listener can die first.
  Id Add(Handler handler) { return Get().Add(std::move(handler)); }
  [[nodiscard]] Connection Connect(Handler handler) {
    Core& core = Get();
    const Id id = core.Add(std::move(handler));
    return Connection(std::weak_ptr<detail::SignalLink>(core_), id);
  }

  void Remove(Id id) {
    if (core_) core_->Remove(id);
  }

  void Clear() {
    if (!core_) return;
    for (auto& h : core_->handlers) core_->Drop(h);
    if (core_->raising == 0) core_->Compact();
  }

  void Raise(Args... args) {
    if (!core_) return;
    // A handler may destroy the signal's owner; the list lives until the raise ends.
    const std::shared_ptr<Core> hold = core_;
    Core& c = *hold;
    ++c.raising;
    // Handlers added during the raise are not called until the next raise.
    const std::size_t count = c.handlers.size();
    for (std::size_t i = 0; i < count; ++i)
      if (c.handlers[i].live) c.handlers[i].fn(args...);
    if (--c.raising == 0) c.EndRaise();
  }

  std::size_t Count() const { return core_ ? core_->handlers.size() - core_->dropped : 0; }

 private:
  struct Entry {
    Id id;
    Handler fn;
    bool live = true;
  };
  // The handlers stay in id order (ids only grow, removal keeps the order), so
  // one is found by halving. A removed one is only marked; the list is closed
  // up once half of it is marked, so removing many costs what each touches.
  struct Core final : detail::SignalLink {
    Id Add(Handler fn) {
      const Id id = nextId++;
      handlers.push_back({id, std::move(fn)});
      return id;
    }
    void Remove(Id id) override {
      Entry* e = Find(id);
      if (!e) return;
      Drop(*e);
      if (raising == 0) CompactIfSparse();
    }
    bool Has(Id id) const override { return const_cast<Core*>(this)->Find(id) != nullptr; }
    Entry* Find(Id id) {
      if (id == 0) return nullptr;
      const auto it = std::lower_bound(handlers.begin(), handlers.end(), id,
                                       [](const Entry& e, Id wanted) { return e.id < wanted; });
      return it != handlers.end() && it->id == id && it->live ? &*it : nullptr;
    }
    void Drop(Entry& e) {
      if (!e.live) return;
      e.live = false;
      ++dropped;
      // What it holds goes now, as when it was erased; a handler that is
      // running (it may remove itself) goes when the raise ends.
      if (raising == 0)
        e.fn = nullptr;
      else
        droppedInRaise = true;
    }
    void EndRaise() {
      if (droppedInRaise || dropped * 2 > handlers.size()) Compact();
    }
    void CompactIfSparse() {
      if (dropped * 2 > handlers.size()) Compact();
    }
    void Compact() {
      std::erase_if(handlers, [](const Entry& e) { return !e.live; });
      dropped = 0;
      droppedInRaise = false;
    }
    std::deque<Entry> handlers;  // deque: adding during a raise moves no running handler
    std::size_t dropped = 0;     // marked but not yet erased
    bool droppedInRaise = false;
    Id nextId = 1;
    int raising = 0;
  };
  Core& Get() {
    if (!core_) core_ = std::make_shared<Core>();
    return *core_;
  }
  std::shared_ptr<Core> core_;  // made with the first handler; Connections watch it
};

}  // namespace jm::platform
