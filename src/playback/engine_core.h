#pragma once

#include "playback/engine_functions.h"
#include "playback/player_options.h"

#include <QByteArray>
#include <QList>
#include <memory>

namespace tovik {

// One engine handle, shared by its player and its renderer. The last owner
// destroys it, so it outlives the render context. All calls are thread-safe
// and do not wait for the engine to act.
class EngineCore {
public:
    // Creates and initialises a handle with the engine settings of `options`;
    // an option this engine does not know is skipped. Blocks, so it runs in
    // the background. Nullptr when the engine cannot be created.
    static std::shared_ptr<EngineCore> create(const PlayerOptions &options);

    EngineCore(const EngineFunctions &functions, mpv_handle *handle);
    ~EngineCore();
    EngineCore(const EngineCore &) = delete;
    EngineCore &operator=(const EngineCore &) = delete;

    const EngineFunctions &functions() const { return m_functions; }
    mpv_handle *handle() const { return m_handle; }

    void command(const QList<QByteArray> &arguments) const;
    void setProperty(const char *name, const QByteArray &value) const;
    void setProperty(const char *name, double value) const;

private:
    const EngineFunctions &m_functions;
    mpv_handle *m_handle;
};

}  // namespace tovik
