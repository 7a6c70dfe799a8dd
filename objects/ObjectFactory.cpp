#include "objects/ObjectFactory.h"

#include "objects/NolObject.h"

#include <QHash>

namespace {

QHash<QString, CObjectFactory::Creator>& Creators()
{
    static QHash<QString, CObjectFactory::Creator> creators;
    static bool builtIn = false;
    if (!builtIn) {
        builtIn = true;
        RegisterBuiltInObjectKinds();
    }
    return creators;
}

} // namespace

void CObjectFactory::Register(const QString& tag, Creator creator) { Creators().insert(tag, std::move(creator)); }

void CObjectFactory::Unregister(const QString& tag) { Creators().remove(tag); }

bool CObjectFactory::IsRegistered(const QString& tag) { return Creators().contains(tag); }

std::unique_ptr<CNolObject> CObjectFactory::Create(const QString& tag)
{
    auto it = Creators().constFind(tag);
    if (it == Creators().constEnd() || !*it)
        return nullptr;
    return (*it)();
}
