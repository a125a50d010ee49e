#pragma once
// The one QApplication of a Qt test program, made on first use and kept until
// the process ends. Without a platform named in the environment the
// offscreen platform is used.

namespace tandomo::test {

void EnsureQtApplication();

}  // namespace tandomo::test
