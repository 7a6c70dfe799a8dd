#include "objects/ObjectFactory.h"

#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolTextRich.h"
#include "objects/NolShape.h"
#include "objects/NolText.h"

// One line per object kind, each kind registering the creator for its tag
// (for example CObjectFactory::Register("NOLSHAPE", [] { return std::make_unique<CNolShape>(); })).
void RegisterBuiltInObjectKinds()
{
    CObjectFactory::Register(QStringLiteral("NOLTEXT"), [] { return std::make_unique<CNolText>(); });
    CObjectFactory::Register(CNolShape::Tag(), [] { return std::make_unique<CNolShape>(); });
    CObjectFactory::Register(CNolLine::Tag(), [] { return std::make_unique<CNolLine>(); });
    CObjectFactory::Register(CNolImage::Tag(), [] { return std::make_unique<CNolImage>(); });
    CObjectFactory::Register(CNolTextRich::Tag(), [] { return std::make_unique<CNolTextRich>(); });
}
