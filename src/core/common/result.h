#pragma once
// Errors are values: a failing operation returns an Error with a code that
// callers test and a message that the user interface may show as it stands.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace tandomo {

enum class ErrorCode {
  CannotOpen,    // the file or folder cannot be opened
  Io,            // reading or writing failed half-way
  Truncated,     // the data ends before the format says it may
  InvalidValue,  // a text does not convert ("'x' is not a valid integer value")
  Format,        // the bytes are not what the format needs
  TooLong,       // a value does not fit its field or region
  NoTagArea,     // an AVI file without a writable tag region
  NotFound,      // a named thing does not exist
  Unsupported,   // the media cannot be rendered
  Cancelled,     // the user stopped the operation
};

struct Error {
  ErrorCode code;
  std::string message;
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)), ok_(false) {}  // NOLINT: implicit by design
  static Status Ok() { return {}; }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Error& error() const {
    assert(!ok_);
    return error_;
  }
  ErrorCode code() const { return error().code; }
  const std::string& message() const { return error().message; }

 private:
  Error error_{ErrorCode::Io, {}};
  bool ok_ = true;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : data_(std::move(value)) {}      // NOLINT: implicit by design
  Result(Error error) : data_(std::move(error)) {}  // NOLINT: implicit by design

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() {
    assert(ok());
    return std::get<0>(data_);
  }
  const T& value() const {
    assert(ok());
    return std::get<0>(data_);
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Error& error() const {
    assert(!ok());
    return std::get<1>(data_);
  }
  Status status() const { return ok() ? Status::Ok() : Status(error()); }

 private:
  std::variant<T, Error> data_;
};

}  // namespace tandomo
