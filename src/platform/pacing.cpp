#include "platform/pacing.h"

#include "platform/backend.h"
#include "platform/mouse.h"

void BeginPass() {
  BackendBeginPass();
  MouseApplyQueued();
}
