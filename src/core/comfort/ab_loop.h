#pragma once
// The A-B loop: one key or menu item steps it through "set A", "set B" and
// "clear". Points are engine times; B always lies after A (a B set before A
// makes the two change places), and B equal to A sets nothing.

#include <optional>

#include "core/playback/media_engine.h"

namespace tandomo {

class AbLoop {
 public:
  enum class Step { SetA, SetB, Clear };

  // What the next use does at the given position.
  Step NextStep() const;
  // Carries out the next step at position; returns the step taken (SetB at
  // A itself takes nothing and returns SetA: A stays and B is still to come).
  Step Advance(EngineTime position);
  void Clear() {
    a_.reset();
    b_.reset();
  }

  std::optional<EngineTime> A() const { return a_; }
  std::optional<EngineTime> B() const { return b_; }
  bool Looping() const { return a_.has_value() && b_.has_value(); }

 private:
  std::optional<EngineTime> a_;
  std::optional<EngineTime> b_;
};

}  // namespace tandomo
