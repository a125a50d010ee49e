#pragma once
// Cases about permissions, which root does not meet (root may read a folder
// without rights and change any folder): run as root, as CI runs, the case
// goes to a child process that has given up root for the user nobody; run
// as another user, it runs here. The case makes its own files in the child
// (a TempDir made there belongs to nobody).

#include <functional>

namespace tandomo::test {

// Runs body as a user without root's rights. The child's failures are
// printed where they happen and make the test fail here; so does a child
// that could not give up root.
void AsUnprivilegedUser(const std::function<void()>& body);

}  // namespace tandomo::test
