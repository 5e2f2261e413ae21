/*
 * Holds the GLSL ES 3.00 sources as strings, to be compiled in vertex and fragment pairs whose
 * outputs and inputs match by name. The lit, terrain and particle fragment shaders paste in
 * kLighting, so its uniforms and functions are common to them. Those strings are joined at
 * start-up in the order they stand here, so kLighting must stay above its users, and static
 * initialisers elsewhere must not read them. The #version directive has to open each source, which
 * is why the text starts right after the raw string's bracket.
 */
#include "engine/render/internal/Shaders.h"

namespace loam::internal::shaders {

// Attribute locations match GlResources' mesh layout.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_layers;
layout(location = 5) in vec3 a_morphPos0;
layout(location = 6) in vec3 a_morphPos1;
layout(location = 7) in vec3 a_morphPos2;
layout(location = 8) in vec3 a_morphPos3;
layout(location = 9) in vec3 a_morphNrm0;
layout(location = 10) in vec3 a_morphNrm1;
layout(location = 11) in vec3 a_morphNrm2;
layout(location = 12) in vec3 a_morphNrm3;
uniform mat4 u_world;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec4 u_morphWeights;
uniform vec4 u_uvTransform;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_layers;
void main() {
    vec3 p = a_position + a_morphPos0 * u_morphWeights.x + a_morphPos1 * u_morphWeights.y +
             a_morphPos2 * u_morphWeights.z + a_morphPos3 * u_morphWeights.w;
    vec3 n = a_normal + a_morphNrm0 * u_morphWeights.x + a_morphNrm1 * u_morphWeights.y +
             a_morphNrm2 * u_morphWeights.z + a_morphNrm3 * u_morphWeights.w;
    vec4 wp = u_world * vec4(p, 1.0);
    v_worldPos = wp.xyz;
    v_normal = u_normalMatrix * n;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    v_layers = a_layers;
    gl_Position = u_viewProj * wp;
}
)";

// Shared lighting: sun and ambient fade with depth below the surface, point lights with a
// smooth fall-off to zero at their range, linear fog towards a colour already darkened for the
// eye's depth.
static const std::string kLighting = R"(
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform vec3 u_depthLight;
uniform vec3 u_fogColor;
uniform vec3 u_fog;
uniform vec3 u_eye;
uniform int u_lightCount;
uniform vec4 u_lightPos[8];
uniform vec3 u_lightColor[8];
uniform mediump sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform vec4 u_shadow;  // on (0/1), strength, metres per texel, 1 / map size
// How much sunlight reaches p (0..1): nine filtered taps of the sun's depth map around the point,
// which is first pushed out along its normal by a texel or two so a surface does not shadow
// itself; fades out towards the edge of the mapped region.
float sunShadow(vec3 p, vec3 n) {
    if (u_shadow.x < 0.5) return 1.0;
    float facing = clamp(dot(n, -u_sunDir), 0.0, 1.0);
    vec3 q = p + n * (u_shadow.z * (1.0 + 2.0 * (1.0 - facing)));
    vec3 c = (u_shadowMatrix * vec4(q, 1.0)).xyz * 0.5 + 0.5;
    vec2 edge = abs(c.xy - 0.5) * 2.0;
    float fade = smoothstep(0.8, 1.0, max(edge.x, edge.y));
    if (fade >= 1.0 || c.z >= 1.0) return 1.0;
    float sum = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            sum += texture(u_shadowMap, vec3(c.xy + vec2(float(i), float(j)) * u_shadow.w * 1.25, c.z));
    float lit = mix(1.0, sum / 9.0, u_shadow.y);
    return mix(lit, 1.0, fade);
}
float depthLight(float y) {
    if (u_depthLight.y <= 0.0) return y >= u_depthLight.x ? 1.0 : u_depthLight.z;
    return mix(1.0, u_depthLight.z, clamp((u_depthLight.x - y) / u_depthLight.y, 0.0, 1.0));
}
vec3 pointLight(int i, vec3 n, vec3 p, bool facing) {
    vec3 l = u_lightPos[i].xyz - p;
    float d2 = dot(l, l);
    float r = u_lightPos[i].w;
    float fall = clamp(1.0 - d2 / (r * r), 0.0, 1.0);
    float lambert = facing ? max(dot(n, l * inversesqrt(max(d2, 1e-6))), 0.0) : 1.0;
    return u_lightColor[i] * (fall * fall * lambert);
}
// `openness` (0..1) is how much of the sky and the space around the point is free: it takes
// the ambient light away in pits, tunnels and corners, and half as much of the lamps' light.
vec3 lightingOpen(vec3 albedo, vec3 n, vec3 p, float openness) {
    float dl = depthLight(p.y);
    float sun = max(dot(n, -u_sunDir), 0.0);
    if (sun > 0.0) sun *= sunShadow(p, n);
    vec3 light = u_ambient * dl * (0.75 + 0.25 * n.y) * openness + u_sunColor * (sun * dl);
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= u_lightCount) break;
        lamps += pointLight(i, n, p, true);
    }
    return albedo * (light + lamps * (0.5 + 0.5 * openness));
}
vec3 lighting(vec3 albedo, vec3 n, vec3 p) { return lightingOpen(albedo, n, p, 1.0); }
// Lit colours brighter than 0.8 bend smoothly towards 1 instead of clipping, so strong lamps and
// the sun do not burn surfaces flat.
vec3 softClip(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + over / (1.0 + over * 5.0);
}
vec3 applyFog(vec3 c, vec3 p) {
    if (u_fog.z < 0.5) return c;
    float f = clamp((distance(p, u_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    return mix(c, u_fogColor, f);
}
)";

// The order of steps matters: lighting is soft-clipped first, emission is added unclipped, and fog
// comes last so that it also covers glowing and unlit surfaces. A lit value of 1.0 has 0.2 over
// the knee and becomes 0.8 + 0.2 / 2 = 0.9, while 1.8 becomes about 0.97. Back faces turn their
// normal round, so both sides of a thin sheet are lit properly. u_texture and u_shadowMap are
// different sampler types and must point at different texture units, even when shadows are
// switched off.
const std::string kLitFragment = "#version 300 es\nprecision highp float;\n" + kLighting + R"(
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform int u_unlit;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 base = texture(u_texture, v_uv) * u_color * v_color;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 c = u_unlit == 1 ? base.rgb : softClip(lighting(base.rgb, n, v_worldPos));
    c += u_emission;
    o_color = vec4(applyFog(c, v_worldPos), base.a);
}
)";

// Each layer is mapped from the three world axes and blended by the normal (no stretching on
// cliffs); the layers are blended by the vertex weights. Two more samples keep the ground from
// reading as one smeared brown: a fine detail of the strongest layer near the eye (sharp where the
// player digs, faded out by a dozen metres), and a broad variation over tens of metres that breaks
// up the repeat of the tiles.
const std::string kTerrainFragment =
    "#version 300 es\nprecision highp float;\nprecision mediump sampler2DArray;\n" + kLighting + R"(
uniform sampler2DArray u_layers;
uniform float u_tile;
uniform vec4 u_color;
in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;  // red: the vertex's openness (1 open, 0 enclosed)
in vec4 v_layers;
out vec4 o_color;
vec3 triplanar(float layer, vec3 p, vec3 w) {
    vec3 c = vec3(0.0);
    if (w.x > 0.02) c += texture(u_layers, vec3(p.zy, layer)).rgb * w.x;
    if (w.y > 0.02) c += texture(u_layers, vec3(p.xz, layer)).rgb * w.y;
    if (w.z > 0.02) c += texture(u_layers, vec3(p.xy, layer)).rgb * w.z;
    return c;
}
float luma(vec3 c) { return dot(c, vec3(0.3, 0.59, 0.11)); }
void main() {
    vec3 n = normalize(v_normal);
    vec3 w = pow(abs(n), vec3(4.0));
    w /= (w.x + w.y + w.z);
    vec4 lw = max(v_layers, vec4(0.0));
    lw /= max(dot(lw, vec4(1.0)), 1e-4);
    vec3 p = v_worldPos / u_tile;
    vec3 albedo = vec3(0.0);
    if (lw.x > 0.01) albedo += triplanar(0.0, p, w) * lw.x;
    if (lw.y > 0.01) albedo += triplanar(1.0, p, w) * lw.y;
    if (lw.z > 0.01) albedo += triplanar(2.0, p, w) * lw.z;
    if (lw.w > 0.01) albedo += triplanar(3.0, p, w) * lw.w;
    float strongest = lw.x >= max(lw.y, max(lw.z, lw.w)) ? 0.0 : lw.y >= max(lw.z, lw.w) ? 1.0 : lw.z >= lw.w ? 2.0 : 3.0;
    // The layer's mean colour is its smallest mip level.
    float mean = max(luma(textureLod(u_layers, vec3(0.5, 0.5, strongest), 16.0).rgb), 0.03);
    float near = 1.0 - smoothstep(6.0, 16.0, distance(v_worldPos, u_eye));
    if (near > 0.0) {
        float detail = luma(triplanar(strongest, p * 4.37 + 0.31, w)) / mean;
        albedo *= mix(1.0, clamp(detail, 0.4, 1.8), 0.45 * near);
    }
    float broad = luma(triplanar(strongest, p * 0.093 + 0.57, w)) / mean;
    albedo *= mix(1.0, clamp(broad, 0.5, 1.5), 0.55);
    // Openness deepens towards the enclosed end, so a tunnel's walls darken into its depth.
    float open = clamp(v_color.r, 0.0, 1.0);
    vec3 c = softClip(lightingOpen(albedo * u_color.rgb, n, v_worldPos, open * open * (3.0 - 2.0 * open)));
    o_color = vec4(applyFog(c, v_worldPos), 1.0);
}
)";

// Multiplying the offset by w cancels the perspective divide, so the shift is the same on screen
// at any distance. With an offset of 0.01 and w = 5, x moves by 0.05 in clip space and 0.01 after
// the divide, which is 6.4 pixels in a viewport 1280 wide. The morph sum repeats the one in
// kMeshVertex: change both together, or outlines and shadows will part from the mesh when blend
// shapes move it. Locations 5 to 8 are the position deltas that start at kMorphPosition0.
const char* const kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 5) in vec3 a_morphPos0;
layout(location = 6) in vec3 a_morphPos1;
layout(location = 7) in vec3 a_morphPos2;
layout(location = 8) in vec3 a_morphPos3;
uniform mat4 u_world;
uniform mat4 u_viewProj;
uniform vec4 u_morphWeights;
uniform vec2 u_offset;
void main() {
    vec3 p = a_position + a_morphPos0 * u_morphWeights.x + a_morphPos1 * u_morphWeights.y +
             a_morphPos2 * u_morphWeights.z + a_morphPos3 * u_morphWeights.w;
    vec4 c = u_viewProj * (u_world * vec4(p, 1.0));
    c.xy += u_offset * c.w;
    gl_Position = c;
}
)";

// Depth only, from the sun (drawn with the outline's vertex program at no offset: the same
// positions as the lit meshes, blend shapes included).
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The colour goes out as given, alpha included, with no lighting or fog, so an outline keeps its
// colour at any distance.
const char* const kOutlineFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// A full-screen triangle; the view direction picks the colour.
const char* const kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected to the far plane, and its direction from the eye picks the colour. The
// power of 0.55 makes the zenith colour arrive early: at dir.y = 0.25 the mix is already about 47
// percent. Below the horizon the colour darkens to 80 percent, reached at dir.y = -1/3. u_sunDir
// points the way the light travels, hence the minus sign. The power of 900 draws the tight disc
// and the power of 12 the wide glow: straight at the sun they add 2.12 times u_sunColor, and 5
// degrees away about 0.18 times.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
uniform mat4 u_invViewProj;
uniform vec3 u_eye;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
in vec2 v_ndc;
out vec4 o_color;
void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_eye);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(u_horizon, u_zenith, pow(up, 0.55));
    if (dir.y < 0.0) c = u_horizon * mix(1.0, 0.8, clamp(-dir.y * 3.0, 0.0, 1.0));
    float s = max(dot(dir, -u_sunDir), 0.0);
    c += u_sunColor * (pow(s, 900.0) * 2.0 + pow(s, 12.0) * 0.12);
    o_color = vec4(c, 1.0);
}
)";

const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 a_center;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec2 a_sizeRotation;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_camRight;
uniform vec3 u_camUp;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
    float c = cos(a_sizeRotation.y), s = sin(a_sizeRotation.y);
    vec2 k = vec2(c * a_corner.x - s * a_corner.y, s * a_corner.x + c * a_corner.y) * a_sizeRotation.x;
    vec3 p = a_center + u_camRight * k.x + u_camUp * k.y;
    v_uv = a_corner + 0.5;
    v_color = a_color;
    v_worldPos = a_center;
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// A particle has no normal, so the sun counts at a fixed 0.6 without a shadow lookup, and
// pointLight is called with facing off, which makes the passed normal irrelevant. A lamp at half
// its range then gives (1 - 0.25) squared, about 0.56 of its colour. The loop's limit of 8 is the
// size of the light arrays in kLighting. The sum is not soft-clipped, so strong lamps can push the
// colour past 1. Fog applies to unlit particles too and changes only the colour, leaving alpha for
// blending.
const std::string kParticleFragment = "#version 300 es\nprecision highp float;\n" + kLighting + R"(
uniform sampler2D u_texture;
uniform int u_lit;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
out vec4 o_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    if (u_lit == 1) {
        float dl = depthLight(v_worldPos.y);
        vec3 light = (u_ambient + u_sunColor * 0.6) * dl;
        for (int i = 0; i < 8; ++i) {
            if (i >= u_lightCount) break;
            light += pointLight(i, vec3(0.0), v_worldPos, false);
        }
        c.rgb *= light;
    }
    o_color = vec4(applyFog(c.rgb, v_worldPos), c.a);
}
)";

// Positions run from 0 to u_screen with y upwards: on a 1280 by 720 screen, (640, 180) becomes (0,
// -0.5). v_fill is flat, so a triangle takes it from a single vertex, and the vertices of one
// element must all carry the same values. v_local is kept apart from v_uv so that a partial fill
// is measured across the element and not across the image: a horizontal fill of 0.3 from the right
// drops fragments whose v_local.x is below 0.7, whatever part of the texture they show.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_fill;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
flat out vec4 v_fill;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_fill = a_fill;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// v_fill: method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin (horizontal 0 left,
// 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left), clockwise.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform int u_alphaOnly;
uniform int u_stencilWrite;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
flat in vec4 v_fill;
out vec4 o_color;
const float TAU = 6.28318530718;
void main() {
    int method = int(v_fill.x + 0.5);
    float amount = v_fill.y;
    int origin = int(v_fill.z + 0.5);
    if (method == 1) {
        if (origin == 1 ? v_local.x < 1.0 - amount : v_local.x > amount) discard;
    } else if (method == 2) {
        if (origin == 1 ? v_local.y < 1.0 - amount : v_local.y > amount) discard;
    } else if (method == 3 && amount < 1.0) {
        vec2 d = v_local - 0.5;
        float start = origin == 0 ? -0.25 * TAU : origin == 1 ? 0.0 : origin == 2 ? 0.25 * TAU : 0.5 * TAU;
        float a = atan(d.y, d.x);
        float f = v_fill.w > 0.5 ? mod(start - a, TAU) : mod(a - start, TAU);
        if (f > amount * TAU) discard;
    }
    vec4 t = texture(u_texture, v_uv);
    float coverage = u_alphaOnly == 1 ? t.r : t.a;
    if (u_stencilWrite == 1 && coverage < 0.004) discard;
    o_color = u_alphaOnly == 1 ? vec4(v_color.rgb, v_color.a * t.r) : t * v_color;
}
)";

}  // namespace loam::internal::shaders
