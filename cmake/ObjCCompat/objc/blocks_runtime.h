// GNUstep's headers look for the blocks runtime here; on this system it is libBlocksRuntime's.
#include <Block.h>
