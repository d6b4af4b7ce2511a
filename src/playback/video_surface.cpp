/*
 * Draws the engine's picture into a Qt Quick item, either in an OpenGL framebuffer or through
 * images rendered in memory. Once the player has its engine core, attach() picks the path, and
 * from then on player and hardware setting stay fixed. Engine callbacks arrive through
 * m_frameRelay, which asks for a repaint or renders a software frame, depending on the mode. The
 * OpenGL renderer shares ownership of the core and that relay, because Qt Quick destroys it on the
 * render thread, possibly after the item.
 */
#include "playback/video_surface.h"

#include "playback/callback_relay.h"
#include "playback/engine_core.h"
#include "playback/media_player.h"

#include <mpv/render_gl.h>

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <cstdlib>

namespace tovik {

namespace {

// With no render context the engine cannot open this output; so it is named,
// and the picture switched on, only once the context exists. The decoder
// uses the graphics hardware only when the viewer allows it.
void attachVideoOutput(const EngineCore &core, bool hardwareAcceleration)
{
    core.setProperty("vo", QByteArray("libmpv"));
    core.setProperty("hwdec", QByteArray(hardwareAcceleration ? "auto" : "no"));
    core.setProperty("vid", QByteArray("auto"));
}

void *glProcAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // The engine resolves its OpenGL functions through this; without a current context there is
    // nothing to ask, and the lookup gives null.
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

// Runs on the render thread, with the scene graph's OpenGL context current.
class OpenGLVideoRenderer : public QQuickFramebufferObject::Renderer {
public:
    OpenGLVideoRenderer(std::shared_ptr<EngineCore> core, std::shared_ptr<CallbackRelay> frameRelay,
                        const std::shared_ptr<CallbackRelay> &attachedRelay)
        : m_core(std::move(core)), m_frameRelay(std::move(frameRelay))
    {
        createContext();
        // Sent even if no context could be created; the software path reports the picture without
        // a condition too.
        attachedRelay->poke();
    }

    ~OpenGLVideoRenderer() override
    {
        // mpv wants the render context freed before the core ends. The destructor body runs before
        // m_core is released, which keeps that order.
        if (m_context)
            m_core->functions().renderContextFree(m_context);
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    void render() override
    {
        if (!m_context)
            return;
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo{static_cast<int>(target->handle()), target->width(), target->height(), 0};
        // Qt Quick shows the framebuffer's texture the right way up as drawn.
        int flipY = 0;
        // Zero stops the render call from waiting for the frame's display time, which would hold
        // up the whole scene graph.
        int blockForTargetTime = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        m_core->functions().renderContextRender(m_context, params);
    }

private:
    void createContext()
    {
        const EngineFunctions &f = m_core->functions();
        mpv_opengl_init_params glInit{&glProcAddress, nullptr};
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (f.renderContextCreate(&m_context, m_core->handle(), params) < 0) {
            // A null context is the mark of failure that render() and the destructor test.
            m_context = nullptr;
            return;
        }
        // The engine gets a bare pointer to the relay, so m_frameRelay must stay held for as long
        // as the context exists.
        f.renderContextSetUpdateCallback(m_context, &CallbackRelay::engineCallback, m_frameRelay.get());
        // The constant is right here because attach() takes the OpenGL path only when hardware
        // acceleration is on.
        attachVideoOutput(*m_core, true);
    }

    std::shared_ptr<EngineCore> m_core;
    std::shared_ptr<CallbackRelay> m_frameRelay;
    mpv_render_context *m_context = nullptr;
};

constexpr qsizetype kRowAlignment = 64;

// A black image whose rows and start are aligned as the software renderer prefers.
QImage alignedFrame(const QSize &size)
{
    // Four bytes a pixel, rounded up to the next multiple of 64: a width of 100 needs 400 bytes
    // and gets 448.
    const qsizetype stride = (size.width() * 4 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    // aligned_alloc wants a size that is a multiple of the alignment, which the rounded stride
    // provides.
    void *bytes = std::aligned_alloc(kRowAlignment, stride * size.height());
    // QImage does not own memory passed in; the function given here frees it along with the last
    // image sharing it.
    QImage image(
        static_cast<uchar *>(bytes), size.width(), size.height(), stride, QImage::Format_RGBX8888,
        [](void *data) { std::free(data); }, bytes);
    image.fill(Qt::black);
    return image;
}

}  // namespace

VideoSurface::VideoSurface(QQuickItem *parent) : QQuickFramebufferObject(parent)
{
    setFlag(ItemHasContents, true);
    // In software mode the frame is drawn into m_frame right away; in OpenGL mode a repaint is
    // requested and the renderer draws it.
    m_frameRelay = std::make_shared<CallbackRelay>(this, [this] {
        if (m_mode == Mode::Software)
            renderSoftwareFrame();
        else
            update();
    });
    m_attachedRelay = std::make_shared<CallbackRelay>(this, [this] {
        if (m_player)
            m_player->pictureAttached();
    });
}

VideoSurface::VideoSurface(MediaPlayer *player, bool hardwareAcceleration, QQuickItem *parent) : VideoSurface(parent)
{
    setHardwareAcceleration(hardwareAcceleration);
    setPlayer(player);
}

VideoSurface::~VideoSurface()
{
    // Both relay functions capture this item, so they are cut off before anything else is taken
    // down.
    m_frameRelay->detach();
    m_attachedRelay->detach();
    if (m_player)
        m_player->setPictureExpected(false);
    // Just the software context belongs to the item; an OpenGL context is freed by its renderer.
    // m_core is still held at this point.
    if (m_softwareContext)
        m_core->functions().renderContextFree(m_softwareContext);
}

void VideoSurface::setPlayer(MediaPlayer *player)
{
    // After attaching, the render context is bound to one core, so another player is ignored
    // without a signal.
    if (player == m_player || m_mode != Mode::Detached)
        return;
    if (m_player) {
        // This also drops a waiting ready connection, so the former player cannot set off attach()
        // later.
        disconnect(m_player, nullptr, this, nullptr);
        m_player->setPictureExpected(false);
    }
    m_player = player;
    if (m_player)
        m_player->setPictureExpected(true);
    emit playerChanged();
    attachWhenReady();
}

void VideoSurface::setHardwareAcceleration(bool on)
{
    // The setting decides the render path and the decoder at attach time, so a later change would
    // have no effect and is refused.
    if (on == m_hardwareAcceleration || m_mode != Mode::Detached)
        return;
    m_hardwareAcceleration = on;
    emit hardwareAccelerationChanged();
}

void VideoSurface::setFit(VideoFit fit)
{
    if (fit == m_fit)
        return;
    m_fit = fit;
    applyFit();
    emit fitChanged();
}

QString VideoSurface::fitName() const
{
    return videoFitText(m_fit);
}

void VideoSurface::setFitName(const QString &name)
{
    setFit(videoFitFromText(name));
}

void VideoSurface::attachWhenReady()
{
    if (!m_player)
        return;
    // A core that already exists is used at once; otherwise the first ready signal brings it.
    if (m_player->engineCore())
        attach();
    else
        connect(m_player, &MediaPlayer::ready, this, &VideoSurface::attach, Qt::SingleShotConnection);
}

void VideoSurface::attach()
{
    // m_core is assigned last, after the mode test, so a late call cannot replace the core in use.
    if (!m_player || m_mode != Mode::Detached || !(m_core = m_player->engineCore()))
        return;
    applyFit();
    // The framebuffer path needs the OpenGL scene graph; any other falls back to software.
    const bool openGL = m_hardwareAcceleration && QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
    if (openGL) {
        // The mode has to be set before the repaint, as updatePaintNode() goes to the framebuffer
        // path, and so to createRenderer(), by that value. The picture is reported later, from the
        // renderer's constructor.
        m_mode = Mode::OpenGL;
        update();
    } else {
        m_mode = Mode::Software;
        startSoftwareRendering();
        m_player->pictureAttached();
    }
}

void VideoSurface::applyFit() const
{
    // Before attaching there is no core; m_fit holds the choice until attach() calls this again.
    if (!m_core)
        return;
    // Fill stretches the picture. Contain and Cover keep its shape, and panscan at 1.0 makes Cover
    // crop it until no bars are left.
    m_core->setProperty("keepaspect", QByteArray(m_fit == VideoFit::Fill ? "no" : "yes"));
    m_core->setProperty("panscan", m_fit == VideoFit::Cover ? 1.0 : 0.0);
}

// Qt Quick calls this on the render thread while the GUI thread is blocked, so the members can be
// read without a lock.
QQuickFramebufferObject::Renderer *VideoSurface::createRenderer() const
{
    return new OpenGLVideoRenderer(m_core, m_frameRelay, m_attachedRelay);
}

void VideoSurface::startSoftwareRendering()
{
    const EngineFunctions &f = m_core->functions();
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (f.renderContextCreate(&m_softwareContext, m_core->handle(), params) < 0) {
        // Left null, renderSoftwareFrame() returns early and the item draws nothing.
        m_softwareContext = nullptr;
        return;
    }
    f.renderContextSetUpdateCallback(m_softwareContext, &CallbackRelay::engineCallback, m_frameRelay.get());
    attachVideoOutput(*m_core, m_hardwareAcceleration);
}

QSize VideoSurface::pixelSize() const
{
    // Rendering goes by device pixels: 640 by 360 at a ratio of 1.5 gives 960 by 540. Outside a
    // window the ratio counts as 1.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return (size() * ratio).toSize();
}

void VideoSurface::renderSoftwareFrame()
{
    if (!m_softwareContext)
        return;
    const EngineFunctions &f = m_core->functions();
    // Asked before the size is tested, because mpv expects this call after an update callback even
    // when nothing gets drawn.
    const bool newFrame = f.renderContextUpdate(m_softwareContext) & MPV_RENDER_UPDATE_FRAME;
    const QSize target = pixelSize();
    if (target.isEmpty())
        return;
    // A new size redraws the current picture even while paused, when no new frame comes. The first
    // call counts as resized too, since m_frame starts out empty.
    const bool resized = m_frame.size() != target;
    if (!newFrame && !resized)
        return;
    if (resized)
        m_frame = alignedFrame(target);
    int frameSize[2] = {target.width(), target.height()};
    size_t stride = static_cast<size_t>(m_frame.bytesPerLine());
    int blockForTargetTime = 0;
    // The format name, stride and pointer must describe m_frame exactly: "rgb0" is four bytes a
    // pixel, as in Format_RGBX8888.
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, frameSize},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char *>("rgb0")},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, m_frame.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &blockForTargetTime},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    f.renderContextRender(m_softwareContext, params);
    m_frameChanged = true;
    update();
}

void VideoSurface::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickFramebufferObject::geometryChange(newGeometry, oldGeometry);
    // Moving the item needs no new picture. In OpenGL mode the base class looks after the
    // framebuffer's size.
    if (m_mode == Mode::Software && newGeometry.size() != oldGeometry.size())
        renderSoftwareFrame();
}

QSGNode *VideoSurface::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    switch (m_mode) {
    case Mode::OpenGL:
        return QQuickFramebufferObject::updatePaintNode(oldNode, data);
    case Mode::Software:
        return softwareNode(oldNode);
    case Mode::Detached:
        break;
    }
    // Returning null leaves the old node to this method, so it has to be deleted here.
    delete oldNode;
    return nullptr;
}

QSGNode *VideoSurface::softwareNode(QSGNode *oldNode)
{
    if (m_frame.isNull()) {
        delete oldNode;
        return nullptr;
    }
    // The cast holds because a chosen mode stays: a node handed back in software mode was made
    // below.
    auto *node = static_cast<QSGSimpleTextureNode *>(oldNode);
    if (!node) {
        node = new QSGSimpleTextureNode;
        // With ownership, the node deletes the former texture when a new one is set, so frames do
        // not pile up.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture yet, so the current frame must be uploaded even if an earlier
        // node already showed it.
        m_frameChanged = true;
    }
    if (m_frameChanged) {
        // The texture keeps its own copy, so the next frame can be drawn meanwhile.
        node->setTexture(window()->createTextureFromImage(m_frame.copy()));
        m_frameChanged = false;
    }
    node->setRect(boundingRect());
    return node;
}

VideoSurface *videoSurfaceFor(PlaybackEngine &engine, bool hardwareAcceleration, QObject *owner)
{
    auto *player = qobject_cast<MediaPlayer *>(&engine);
    // Another kind of engine has no picture to show here, and the caller gets null.
    if (!player)
        return nullptr;
    auto *surface = new VideoSurface(player, hardwareAcceleration, nullptr);
    // The owner is the QObject parent and deletes the surface; it appears in a scene only once it
    // gets a parent item, as in VideoPane::setSurface().
    surface->setParent(owner);
    return surface;
}

}  // namespace tovik
