#pragma once

#include "data/catalog_repository.h"
#include "screens/catalog_services.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tovik {

// What the pages bound to an account share: its repository, handed in by the
// route, and the services they work with. Texts follow a language switch.
class CatalogPageState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tovik::CatalogRepository *repository READ repository WRITE setRepository NOTIFY changed)

public:
    explicit CatalogPageState(CatalogServices services, QObject *parent = nullptr);

    CatalogRepository *repository() const { return m_repository; }
    void setRepository(CatalogRepository *repository);

signals:
    void changed();

protected:
    CatalogServices m_services;
    QPointer<CatalogRepository> m_repository;
};

}  // namespace tovik
