#include "platform/WildcardMatch.h"

namespace {

bool matchFrom(const QString& p, int pi, const QString& n, int ni)
{
    while (pi < p.size()) {
        QChar c = p[pi];
        if (c == u'*') {
            while (pi < p.size() && p[pi] == u'*')
                ++pi;
            if (pi == p.size())
                return true;
            for (int k = ni; k <= n.size(); ++k)
                if (matchFrom(p, pi, n, k))
                    return true;
            return false;
        }
        if (ni >= n.size())
            return false;
        if (c != u'?' && c.toCaseFolded() != n[ni].toCaseFolded())
            return false;
        ++pi;
        ++ni;
    }
    return ni == n.size();
}

}  // namespace

bool WildcardMatch::Matches(const QString& pattern, const QString& name)
{
    if (matchFrom(pattern, 0, name, 0))
        return true;
    if (pattern.endsWith(QStringLiteral(".*")) && !name.contains(u'.'))
        return matchFrom(pattern.left(pattern.size() - 2), 0, name, 0);
    return false;
}
