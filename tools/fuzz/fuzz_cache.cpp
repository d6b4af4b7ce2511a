#include "one_input.h"

#include "data/catalog_disk_cache.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    readCacheFile(CacheReadJob{inputFile(bytes, QStringLiteral("account.live.json")),
                               {{QStringLiteral("user")}, {QStringLiteral("pass")}},
                               QStringLiteral("m3u8/server")});
}
