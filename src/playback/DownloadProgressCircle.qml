import QtQuick

// A thin ring that fills with the progress, or spins while it is unknown (progress < 0).
Canvas {
    id: ring

    property real progress: -1

    onProgressChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const r = Math.min(width, height) / 2 - 1.2
        ctx.lineWidth = 2.4
        ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.25)
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
        ctx.stroke()
        ctx.strokeStyle = "white"
        ctx.beginPath()
        const span = ring.progress < 0 ? 0.28 : ring.progress
        ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * span)
        ctx.stroke()
    }

    RotationAnimator on rotation {
        running: ring.visible && ring.progress < 0
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
    }
}
