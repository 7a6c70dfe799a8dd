#pragma once
// Turns an object section's type tag into an empty object of that kind.
// Each kind registers its creator under its tag ("NOLTEXT", "NOLIMAGE",
// "NOLSHAPE", "NOLLINE", "NOLTEXTRICH"); tags compare exactly (case-sensitive).
//
// Registration is explicit: the built-in kinds are registered by
// RegisterBuiltInObjectKinds (ObjectKinds.cpp), which the factory calls the
// first time it is used, so no kind depends on static initialisers surviving
// the link of a static library.

#include <QString>

#include <functional>
#include <memory>

class CNolObject;

class CObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<CNolObject>()>;

    // Adds or replaces the creator of a tag.
    static void Register(const QString& tag, Creator creator);
    static void Unregister(const QString& tag);
    static bool IsRegistered(const QString& tag);
    // A new default object of the tag's kind; none for an unknown tag.
    static std::unique_ptr<CNolObject> Create(const QString& tag);
};

// Registers every object kind the program has (defined in ObjectKinds.cpp).
void RegisterBuiltInObjectKinds();
