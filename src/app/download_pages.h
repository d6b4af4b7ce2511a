#pragma once

#include "playback/download_views.h"

namespace tovik {

class Navigator;

// The download views open and close their pages on the application's page stack.
class NavigatorDownloadPages : public DownloadPages {
public:
    explicit NavigatorDownloadPages(Navigator &navigator) : m_navigator(navigator) {}
    void open(const QString &route, const QVariantMap &arguments) override;
    void closeCurrent() override;

private:
    Navigator &m_navigator;
};

}  // namespace tovik
