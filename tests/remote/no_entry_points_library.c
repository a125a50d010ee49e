/* A library of the remote's name without its entry points. */

int tandomo_not_a_remote(void) { return 0; }
