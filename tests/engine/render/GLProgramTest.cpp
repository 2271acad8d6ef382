// Shader programs: failures with the driver's log, attribute binding, uniforms, extra texture
// units.

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

using GLProgramTest = RenderFixture;

// Builds shader programs from source and checks them at three stages: compiling and linking,
// attribute and uniform look-up, and the pixels they draw. A program made with create() still
// needs its attributes bound, then link(), then updateUniforms(), while createLinked() returns one
// ready for use. The drawing tests share one fragment shader that reads textures on units 0 to 2,
// so they bind units 1 and 2 through the state cache and let the sprite supply unit 0.
TEST_F(GLProgramTest, CompileAndLinkErrorsGiveNoProgramAndTheDriversLog) {
    {
        TraceCapture trace;
        EXPECT_EQ(GLProgram::createLinked(GLProgram::kPositionTextureColorVertex,
                                          "void main() { gl_FragColor = undefinedThing; }"),
                  nullptr);
        ASSERT_EQ(trace.lines.size(), 1u) << trace.all();
        EXPECT_TRUE(trace.has("shader: cannot compile the fragment shader: ")) << trace.all();
        EXPECT_TRUE(trace.has("undefinedThing")) << "the driver's own message: " << trace.all();
    }
    {
        TraceCapture trace;
        // The missing semicolon breaks the vertex shader, while the fragment shader is a stock
        // one, so the trace has to name the vertex stage.
        EXPECT_EQ(GLProgram::create("void main() { gl_Position = vec4(0.0) }",
                                    GLProgram::kPositionColorFragment),
                  nullptr);
        EXPECT_TRUE(trace.has("shader: cannot compile the vertex shader: ")) << trace.all();
    }
    {
        // The fragment shader reads a varying the vertex shader never writes.
        TraceCapture trace;
        EXPECT_EQ(GLProgram::createLinked(GLProgram::kPositionColorVertex,
                                          GLProgram::kPositionTextureColorFragment),
                  nullptr);
        EXPECT_TRUE(trace.has("shader: cannot link the program: ")) << trace.all();
    }
}

TEST_F(GLProgramTest, AttributesBoundBeforeLinkingAndStandardOnesFillTheRest) {
    GLProgram* program = GLProgram::create(GLProgram::kPositionTextureA8ColorVertex,
                                           GLProgram::kPositionTextureA8ColorFragment);
    ASSERT_TRUE(program);
    // GL applies attribute bindings at link time, so these calls have to come before link().
    // a_color is left unbound on purpose and is expected to get location 1 from the standard set.
    program->bindAttribLocation("a_position", 0);
    program->bindAttribLocation("a_texCoord", 2);
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    GLuint name = program->getProgram();
    EXPECT_EQ(glGetAttribLocation(name, "a_position"), 0);
    EXPECT_EQ(glGetAttribLocation(name, "a_color"), 1);
    EXPECT_EQ(glGetAttribLocation(name, "a_texCoord"), 2);
    // GL reports a uniform it cannot find as -1, so any value from 0 up means the matrix was
    // found.
    EXPECT_GE(program->getMVPLocation(), 0);
    program->setUniform("u_noSuchUniform", 3); // ignored
}

// A program shaped like the painting screen's brush: the sprite's texture on
// unit 0, a tip on unit 1, an index map on unit 2, and int, vec2 and vec4
// uniforms that all show in the output.
constexpr const char* kBrushLikeFragment = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_brushTexture;
uniform sampler2D u_areaTexture;
uniform int u_area;
uniform vec2 u_offset;
uniform vec4 u_color;
void main() {
    float area = texture2D(u_areaTexture, v_texCoord).a * 255.0;
    if (abs(area - float(u_area)) > 0.5)
        discard;
    float tip = texture2D(u_brushTexture, v_texCoord).a;
    float green = texture2D(u_texture, v_texCoord).g * u_offset.x;
    gl_FragColor = vec4(u_color.r * tip, green, u_color.b, 1.0);
}
)";

TEST_F(GLProgramTest, CustomProgramReadsUniformsAndTexturesOnUnitsOneAndTwo) {
    // An A8 texel is one byte, and the shader multiplies the sampled alpha by 255 to get the
    // number 1 or 2 back.
    const std::uint8_t areas[] = {1, 2, 1, 2}; // four columns
    const std::uint8_t tip[] = {255, 128};     // top row, bottom row
    Texture2D* areaTexture =
        Texture2D::createWithData(areas, sizeof areas, PixelFormat::A8, 4, 1, Size(4, 1));
    Texture2D* tipTexture =
        Texture2D::createWithData(tip, sizeof tip, PixelFormat::A8, 1, 2, Size(1, 2));
    ASSERT_TRUE(areaTexture && tipTexture);
    // Aliased sampling keeps the indices whole. Smoothing would blend neighbouring 1s and 2s into
    // values between them, and the shader's comparison with u_area would then cut the columns in
    // the wrong places.
    areaTexture->setAliasTexParameters();
    tipTexture->setAliasTexParameters();

    GLProgram* program =
        GLProgram::create(GLProgram::kPositionTextureA8ColorVertex, kBrushLikeFragment);
    ASSERT_TRUE(program);
    program->bindAttribLocation("a_position", 0);
    program->bindAttribLocation("a_texCoord", 2);
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    program->setUniform("u_brushTexture", 1);
    program->setUniform("u_areaTexture", 2);
    program->setUniform("u_area", 2);
    // Green is the sprite's green times the x offset: 1.0 * 0.5 gives about 128 of 255, the value
    // expected in the painted columns.
    program->setUniform("u_offset", Vec2(0.5f, 0));
    program->setUniform("u_color", Color4F{1, 0, 1, 1});
    GLStateCache& cache = GLStateCache::instance();
    program->use();
    cache.bindTexture2D(1, tipTexture->getName());
    cache.bindTexture2D(2, areaTexture->getName());
    // Binding the other two textures may leave unit 2 active, so unit 0 is selected again before
    // the sprite is drawn.
    cache.activeTexture(0);

    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(solid(4, 4, kGreen)));
    sprite->setShaderProgram(program);
    sprite->setScale(16); // 64 x 64: the whole frame
    sprite->setPosition(32, 32);
    Image frame = drawFrame(sprite);

    // Four area columns over 64 points are 16 points wide: x 8 and 40 fall in columns of area 1,
    // where the fragment is discarded, and x 24 and 56 in columns of area 2.
    EXPECT_TRUE(colorNear(at(frame, 8, 48), kBlack)) << "area 1 is not painted";
    EXPECT_TRUE(colorNear(at(frame, 24, 48), {255, 128, 255, 255})) << "area 2, tip 255";
    // The first tip byte is the top row, so y 48 in the upper half reads 255 and y 16 reads 128.
    // The tip scales red alone, while blue comes straight from u_color.
    EXPECT_TRUE(colorNear(at(frame, 24, 16), {128, 128, 255, 255})) << "area 2, tip 128";
    EXPECT_TRUE(colorNear(at(frame, 40, 48), kBlack));
    EXPECT_TRUE(colorNear(at(frame, 56, 48), {255, 128, 255, 255}));
}

TEST_F(GLProgramTest, UniformSetBetweenTwoDrawsAppliesToTheSecondOnly) {
    const std::uint8_t areas[] = {1, 2};
    Texture2D* areaTexture =
        Texture2D::createWithData(areas, sizeof areas, PixelFormat::A8, 2, 1, Size(2, 1));
    Texture2D* tipTexture = Texture2D::createWithImage(solid(1, 1, kWhite));
    areaTexture->setAliasTexParameters();
    GLProgram* program =
        GLProgram::createLinked(GLProgram::kPositionTextureA8ColorVertex, kBrushLikeFragment);
    ASSERT_TRUE(program);
    program->setUniform("u_brushTexture", 1);
    program->setUniform("u_areaTexture", 2);
    program->setUniform("u_offset", Vec2(1, 0));
    program->setUniform("u_color", Color4F{1, 0, 0, 1});
    GLStateCache::instance().bindTexture2D(1, tipTexture->getName());
    GLStateCache::instance().bindTexture2D(2, areaTexture->getName());

    // A black texture makes the green term 0, so the stamp's colour comes from u_color alone.
    Sprite* stamp = Sprite::createWithTexture(Texture2D::createWithImage(solid(2, 2, kBlack)));
    stamp->setShaderProgram(program);
    stamp->setScaleX(32);
    stamp->setScaleY(32);
    stamp->setPosition(32, 32);

    // Two stamps inside one frame, the uniform changed in between, as a
    // replayed stroke does: each stamp must see its own value.
    Renderer& r = *renderer_;
    r.beginFrame(GLView::shared());
    program->setUniform("u_area", 1); // left column
    stamp->visit(r, AffineTransform::identity());
    // Both stamps share texture, program and blend function, so they could join one batch. The
    // first has to be drawn before the value changes; otherwise both would use area 2 and the left
    // half would stay black.
    program->setUniform("u_area", 2); // right column
    program->setUniform("u_color", Color4F{0, 0, 1, 1});
    stamp->visit(r, AffineTransform::identity());
    r.endFrame();
    Image frame = r.readPixels(0, 0, kSize, kSize);
    // Each stamp covers the whole frame but discards the half that is not its area, so the second
    // leaves the first one's red untouched.
    EXPECT_TRUE(colorNear(at(frame, 16, 32), kRed));
    EXPECT_TRUE(colorNear(at(frame, 48, 32), kBlue));
}

} // namespace
} // namespace ze::test
