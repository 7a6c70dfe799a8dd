#include "objects/ObjectFactory.h"

// One line per object kind, each kind registering the creator for its tag
// (for example CObjectFactory::Register("NOLSHAPE", [] { return std::make_unique<CNolShape>(); })).
void RegisterBuiltInObjectKinds() {}
