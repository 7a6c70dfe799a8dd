#pragma once
// File-name patterns as Windows matches them: without regard to case, "*"
// and "?" as wildcards, and a trailing ".*" that also matches a name with no
// dot (so "*.*" matches every name).

#include <QString>

class WildcardMatch {
public:
    static bool Matches(const QString& pattern, const QString& name);
};
