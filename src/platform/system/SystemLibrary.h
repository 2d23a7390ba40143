#pragma once
// A shared library of the system opened on first use rather than at start:
// a headless run never needs the window system or the sound server, and
// loading them (with the dozens of libraries they pull in) costs more than
// the rest of start-up's linking. The entry points in this folder stand in
// for the library's own functions and forward to them once it is open.
#include <string>

namespace jm::platform {

class SystemLibrary {
 public:
  // `file` is the library's versioned name ("libSDL2-2.0.so.0"); `shownName`
  // is what the one warning calls it when it cannot be opened.
  SystemLibrary(const char* file, const char* shownName);
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // The library's own function of that name, or null when the library or the
  // function is missing (the library is opened on the first call).
  void* Symbol(const char* name);
  // Why the library could not be opened; empty while it is open or untried.
  const std::string& failure() const { return failure_; }

 private:
  bool Open();

  const char* file_;
  const char* shownName_;
  void* handle_ = nullptr;
  bool tried_ = false;
  std::string failure_;
};

}  // namespace jm::platform

// Defines `accessor()`, the one SystemLibrary of `file` in this source file.
#define JM_SYSTEM_LIBRARY(accessor, file, shownName)                   \
  namespace {                                                          \
  jm::platform::SystemLibrary& accessor() {                            \
    static jm::platform::SystemLibrary lib(file, shownName);           \
    return lib;                                                        \
  }                                                                    \
  }

// Defines the library's function `name` as a stand-in that forwards to it,
// giving `missing` when the library (a SystemLibrary& from `lib()`) is absent.
#define JM_FORWARD(lib, ret, name, params, args, missing)                            \
  extern "C" ret name params {                                                       \
    static const auto real = reinterpret_cast<decltype(&name)>(lib().Symbol(#name));  \
    return real ? real args : missing;                                               \
  }
// The same for a function that returns nothing: without the library it does nothing.
#define JM_FORWARD_VOID(lib, name, params, args)                                     \
  extern "C" void name params {                                                      \
    static const auto real = reinterpret_cast<decltype(&name)>(lib().Symbol(#name));  \
    if (real) real args;                                                             \
  }
