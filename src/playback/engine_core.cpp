#include "playback/engine_core.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <vector>

namespace tovik {

std::shared_ptr<EngineCore> EngineCore::create(const PlayerOptions &options)
{
    const EngineFunctions *functions = engineFunctions();
    if (!functions)
        return nullptr;
    mpv_handle *handle = functions->create();
    if (!handle)
        return nullptr;
    auto core = std::make_shared<EngineCore>(*functions, handle);
    for (const EngineSetting &setting : engineSettings(options)) {
        // Older engines lack some options (subs-fallback before 0.36); they are not needed to play.
        functions->setOptionString(handle, setting.first.constData(), setting.second.constData());
    }
    if (functions->initialize(handle) < 0)
        return nullptr;
    functions->requestLogMessages(handle, options.logLevel.toUtf8().constData());
    return core;
}

EngineCore::EngineCore(const EngineFunctions &functions, mpv_handle *handle) : m_functions(functions), m_handle(handle)
{}

EngineCore::~EngineCore()
{
    // Tearing down may wait for the engine's threads; keep it off the UI thread.
    const auto destroy = m_functions.terminateDestroy;
    mpv_handle *handle = m_handle;
    // An engine made while the application quits ends with it: the pool may be gone.
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool || QCoreApplication::closingDown()) {
        destroy(handle);
        return;
    }
    pool->start([destroy, handle] { destroy(handle); });
}

void EngineCore::command(const QList<QByteArray> &arguments) const
{
    std::vector<const char *> argv;
    argv.reserve(arguments.size() + 1);
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);
    m_functions.commandAsync(m_handle, 0, argv.data());
}

void EngineCore::setProperty(const char *name, const QByteArray &value) const
{
    const char *text = value.constData();
    m_functions.setPropertyAsync(m_handle, 0, name, MPV_FORMAT_STRING, &text);
}

void EngineCore::setProperty(const char *name, double value) const
{
    m_functions.setPropertyAsync(m_handle, 0, name, MPV_FORMAT_DOUBLE, &value);
}

}  // namespace tovik
