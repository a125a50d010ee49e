/*
 * Which of the two optional points are set is the whole state: NextStep derives the coming step
 * from it and Advance carries that out.
 */
#include "core/comfort/ab_loop.h"

#include <utility>

namespace tandomo {

AbLoop::Step AbLoop::NextStep() const {
  if (!a_) return Step::SetA;
  if (!b_) return Step::SetB;
  return Step::Clear;
}

AbLoop::Step AbLoop::Advance(EngineTime position) {
  switch (NextStep()) {
    case Step::SetA:
      a_ = position;
      return Step::SetA;
    case Step::SetB:
      if (position == *a_) return Step::SetA;
      b_ = position;
      // Points at 80 and then 30 end as A 30, B 80.
      if (*b_ < *a_) std::swap(*a_, *b_);
      return Step::SetB;
    case Step::Clear:
      Clear();
      return Step::Clear;
  }
  return Step::Clear;
}

}  // namespace tandomo
