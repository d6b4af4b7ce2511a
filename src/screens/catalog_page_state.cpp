/*
 * Keeps the repository and services that pages of an account share, and emits changed for a new
 * repository or language so bound texts are read again.
 */
#include "screens/catalog_page_state.h"

#include "core/translator.h"
#include "data/catalog_repository.h"

namespace tovik {

CatalogPageState::CatalogPageState(CatalogServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    connect(&Translator::instance(), &Translator::languageChanged, this, &CatalogPageState::changed);
}

void CatalogPageState::setRepository(CatalogRepository *repository)
{
    m_repository = repository;
    emit changed();
}

}  // namespace tovik
