/* A stand-in for the TV card vendor's remote library: the two entry points
   play back a script of codes. The file named by TANDOMO_FAKE_REMOTE_SCRIPT
   holds whitespace-separated numbers: the result of AVER_HWInit, then the
   code each AVER_GetRemoteData call returns in turn; after the last one the
   calls return 0 (no key). AVER_HWInit reads the script anew. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define MAX_CODES 1024

static int32_t codes[MAX_CODES];
static int code_count = 0;
static int next_code = 0;

int32_t AVER_HWInit(void) {
  const char* path = getenv("TANDOMO_FAKE_REMOTE_SCRIPT");
  FILE* script = path ? fopen(path, "r") : NULL;
  long value = 0;
  int32_t init = -1;
  code_count = 0;
  next_code = 0;
  if (!script) return -1;
  if (fscanf(script, "%ld", &value) == 1) init = (int32_t)value;
  while (code_count < MAX_CODES && fscanf(script, "%ld", &value) == 1)
    codes[code_count++] = (int32_t)value;
  fclose(script);
  return init;
}

int32_t AVER_GetRemoteData(void) {
  if (next_code < code_count) return codes[next_code++];
  return 0;
}
