#include "platform/ProfileStore.h"

namespace {
std::unique_ptr<CProfileStore>& current()
{
    static std::unique_ptr<CProfileStore> store;
    return store;
}
}  // namespace

CProfileStore* CProfileStore::Current()
{
    return current().get();
}

void CProfileStore::SetCurrent(std::unique_ptr<CProfileStore> store)
{
    current() = std::move(store);
}
