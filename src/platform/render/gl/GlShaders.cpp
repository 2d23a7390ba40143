/*
 * Holds the GLSL sources and puts together the surface fragment shader for a feature set.
 * kSurfaceVertex is paired with kPlainFragment or with a SurfaceFragment result, so their inputs
 * must match its outputs in name and type. The depth, sky and particle shaders form pairs of their
 * own. Attribute locations are fixed in the sources and must agree with the vertex arrays set up
 * in C++, such as those of GlResources::MeshFor. SurfaceFragment writes JM_ defines ahead of a
 * shared body, and the preprocessor then removes the branches that are off.
 */
#include "platform/render/gl/GlShaders.h"

namespace jm::platform::glsl {

// A macro, so that it joins the raw string after it at compile time. The version directive has to
// be on the very first line, and the raw strings open with a line break, so it can't sit inside
// them. GLSL ES gives fragment shaders no default float precision, hence the precision lines.
#define JM_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp int;\n"

// The outline hull is grown in model space, before uModel: with centre (0, 1, 0) and scale 1.05, a
// vertex at (0, 2, 0) moves to (0, 2.05, 0). aLamp holds one weight for each of the two baked
// lamps, so (0.5, 0.25) gives half of the first colour plus a quarter of the second, and a lamp
// can change colour or go out without touching the vertices. vNormal is passed on without
// normalising, because interpolation would shorten it again; the lit fragment code normalises it.
const char* const kSurfaceVertex = JM_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in float aAo;
layout(location = 5) in vec2 aLamp;
layout(location = 6) in vec3 aLampDirection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform float uOutlineScale;  // 0: not an outline hull
uniform vec3 uOutlineCentre;
uniform vec3 uBakedLamp[2];  // the baked lamps' colour x intensity now
uniform float uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out float vAo;
out vec3 vLamp;
out vec3 vLampDirection;
void main() {
  vec3 p = aPosition;
  if (uOutlineScale > 0.0) p = uOutlineCentre + (p - uOutlineCentre) * uOutlineScale;
  vec4 world = uModel * vec4(p, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvScale;
  vAo = aAo;
  vLamp = aLamp.x * uBakedLamp[0] + aLamp.y * uBakedLamp[1];
  vLampDirection = aLampDirection;
  vShadow = uShadowViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Compiled once per feature set (see SurfaceFragment): a switched-off feature
// costs nothing, where a uniform branch would still be paid on drivers that
// run both sides, as software rasterisers do. For the same reason whatever
// is the same for every pixel of a draw comes in as a uniform worked out once
// on the CPU (see GlBackend::SetFrameUniforms).
const char* const kSurfaceFragmentBody = R"(
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in float vAo;
in vec3 vLamp;
in vec3 vLampDirection;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uRoughness;
uniform vec2 uGloss;  // the highlight's exponent and strength at uRoughness
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform sampler2D uReflection;
uniform vec2 uViewport;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform sampler2DShadow uShadowMap;
#if JM_LIGHTS > 0
// Point lights first, then JM_SPOTS spot lights.
uniform vec4 uLightPosition[JM_LIGHTS];   // xyz, 1 / range squared
uniform vec4 uLightDirection[JM_LIGHTS];  // xyz, cos of the outer cone
uniform vec4 uLightColor[JM_LIGHTS];      // rgb, cos of the inner cone
#endif
uniform vec3 uEye;
uniform vec3 uFogColor;
// Linear: clamp(d * x + y); exponential: exp2(d * x); squared: exp2(d * d * x).
uniform vec2 uFog;
// Ground fog: exp2(x * d * layer * side), where layer = clamp(1 - height * y)
// / 2 + z (z: the eye's half) and side = clamp(dot(xz, uGroundFogSide.xy) + uGroundFogSide.z).
uniform vec3 uGroundFog;
uniform vec3 uGroundFogSide;
uniform vec3 uGroundFogColor;

float SunShadow() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  // One filtered compare: the sampler's linear filter softens the edge.
  return texture(uShadowMap, vec3(p.xy, p.z - 0.002));
}

vec3 Fog(vec3 c) {
#if JM_FOG == 0
  return c;
#else
  vec3 e = vWorld - uEye;
#if JM_FOG == 3 && !JM_GROUND_FOG
  float f = exp2(dot(e, e) * uFog.x);
#else
  float d = length(e);
#if JM_FOG == 1
  float f = clamp(d * uFog.x + uFog.y, 0.0, 1.0);
#elif JM_FOG == 2
  float f = exp2(d * uFog.x);
#else
  float f = exp2(d * d * uFog.x);
#endif
#endif
  c = mix(uFogColor, c, f);
#if JM_GROUND_FOG
  // The view's path through the low layer, taken as the mean of its two
  // ends' depth in it, over the side of the world it lies on.
  float layer = clamp(1.0 - vWorld.y * uGroundFog.y, 0.0, 1.0) * 0.5 + uGroundFog.z;
  float side = clamp(dot(vWorld.xz, uGroundFogSide.xy) + uGroundFogSide.z, 0.0, 1.0);
  c = mix(uGroundFogColor, c, exp2(uGroundFog.x * d * layer * side));
#endif
  return c;
#endif
}

#if JM_NORMALMAP
// The normal map's tangent frame from the screen-space change of position and
// UV: no tangents in the vertices, and right on mirrored UVs and batches.
vec3 MappedNormal(vec3 n, vec3 mapped) {
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
  return normalize(mat3(t * scale, b * scale, n) * (mapped * 2.0 - 1.0));
}
#endif

// Diffuse light in rgb and, with JM_SPECULAR, a Blinn-Phong highlight whose
// tightness and strength follow the roughness.
struct LightSum { vec3 diffuse; vec3 specular; };

void AddLight(inout LightSum acc, vec3 n, vec3 v, vec3 toLight, vec3 colour, vec2 gloss) {
  float d = max(dot(n, toLight), 0.0);
  acc.diffuse += colour * d;
#if JM_SPECULAR
  // x^p as x / (p - p x + x): the same lobe without a log and an exp per light,
  // which a software rasteriser pays for in every pixel.
  float x = max(dot(n, normalize(toLight + v)), 0.0);
  acc.specular += colour * (gloss.y * x / (gloss.x - gloss.x * x + x) * d);
#endif
}

LightSum Lighting(vec3 n, vec3 geometric, float roughness) {
  LightSum acc = LightSum(vec3(0.0), vec3(0.0));
  vec3 v = normalize(uEye - vWorld);
#if JM_NORMALMAP
  // The texture's roughness varies per pixel.
  float shine = 1.0 - roughness;
  vec2 gloss = vec2(exp2(shine * 9.0 + 1.0), shine * shine * 0.6);
#else
  vec2 gloss = uGloss;
#endif
#if JM_BAKED
  // The room's lamps as baked at the vertices (their shadows in it): taken
  // back to the light arriving, then shaded with the mapped normal.
  vec3 toLamp = vLampDirection * inversesqrt(max(dot(vLampDirection, vLampDirection), 1e-8));
  AddLight(acc, n, v, toLamp, vLamp / max(dot(geometric, toLamp), 0.25), gloss);
#endif
#if JM_SUN
  float shadow = 1.0;
#if JM_SHADOWS
  shadow = SunShadow();
#endif
  AddLight(acc, n, v, -uSunDirection, uSunColor * shadow, gloss);
#endif
#if JM_LIGHTS > 0
  // Only the lights that reach this object are passed in.
  for (int i = 0; i < JM_LIGHTS; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float dist2 = dot(toLight, toLight);
    float a = max(1.0 - dist2 * uLightPosition[i].w, 0.0);
    a *= a;
    float invDist = inversesqrt(max(dist2, 1e-8));
    if (i >= JM_LIGHTS - JM_SPOTS)
      a *= smoothstep(uLightDirection[i].w, uLightColor[i].w, -dot(toLight, uLightDirection[i].xyz) * invDist);
    AddLight(acc, n, v, toLight * invDist, uLightColor[i].rgb * a, gloss);
  }
#endif
  return acc;
}

// Light above 0.7 is eased toward white instead of clipped: a pale stone close
// in the flashlight keeps its grain. Emission is added after, unshaped.
vec3 Shoulder(vec3 c) {
  vec3 over = max(c - 0.7, 0.0);
  return min(c, 0.7) + over / (1.0 + over * (1.0 / 0.3));
}

void main() {
  vec4 baseColor = uColor;
  float roughness = uRoughness;
#if JM_TEXTURE
  vec4 texel = texture(uTexture, vUv);
#if JM_NORMALMAP
  baseColor.rgb *= texel.rgb;  // alpha: the roughness, 0.5 = the material's own
  roughness = clamp(uRoughness * texel.a * 2.0, 0.04, 1.0);
#else
  baseColor *= texel;
#endif
#endif
  vec2 uv = vUv;
  vec4 surface = baseColor;
  //SURFACE
#if JM_SHADING == 1
  vec3 c = surface.rgb;
#else
  vec3 geometric = normalize(vNormal);
  vec3 n = geometric;
#if JM_NORMALMAP
  n = MappedNormal(n, texture(uNormalMap, vUv).xyz);
#endif
  LightSum light = Lighting(n, geometric, roughness);
  // Baked occlusion darkens the ambient and, a little less, the lamps that
  // stand in for light bounced round the room.
  vec3 c = Shoulder(surface.rgb * (uAmbient * vAo + light.diffuse * mix(vAo, 1.0, 0.3)) + light.specular * vAo);
#endif
  c += uEmission;
#if JM_SHADING == 2
  c = mix(c, texture(uReflection, gl_FragCoord.xy / uViewport).rgb, 0.65);
#endif
  fragColor = vec4(Fog(c), surface.a);
}
)";

// Takes the same inputs as the surface shader so that it links with kSurfaceVertex, but the result
// depends on uColor alone: no light, texture or fog reaches it.
const char* const kPlainFragment = JM_GLSL_HEADER R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in float vAo;
in vec3 vLamp;
in vec3 vLampDirection;
out vec4 fragColor;
uniform vec4 uColor;
void main() { fragColor = uColor; }
)";

// Reads just the position, at the location MeshFor gives it, so shadow casters are drawn from the
// same vertex arrays as the visible surfaces.
const char* const kDepthVertex = JM_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Nothing to output: the rasteriser writes the depth itself, and the shadow targets have no colour
// attachment.
const char* const kDepthFragment = JM_GLSL_HEADER R"(
void main() {}
)";

// Needs no vertex buffer, just a draw of three vertices. IDs 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), a triangle that holds the whole -1 to 1 square. With z equal to w the depth comes out
// at exactly 1, so against a depth buffer cleared to 1 the test must let equal values pass.
const char* const kSkyVertex = JM_GLSL_HEADER R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vDirection;
out float vW;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // The way to the far plane, as far.xyz / far.w - eye times far.w: both run
  // linearly across the screen (a reflection's slanted near plane too), so
  // the pixels only normalise it and take w's sign.
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = far.xyz - uEye * far.w;
  vW = far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the colour climb quickly above the horizon: at dir.y = 0.25 it is already
// halfway to the zenith. Below the horizon it is a flat, darkened horizon colour. m is the cosine
// of the angle to the moon, so the disc fades out between about 2.1 and 2.8 degrees from its
// centre, and the power of 48 adds a wide, faint glow around it. uMoonDirection must have unit
// length for these angles to hold.
const char* const kSkyFragment = JM_GLSL_HEADER R"(
in vec3 vDirection;
in float vW;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uExposure;
uniform vec3 uMoonDirection;  // towards the moon
uniform bool uHasMoon;
void main() {
  vec3 dir = normalize(vDirection) * sign(vW);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : uHorizon * 0.35;
  if (uHasMoon) {
    float m = max(dot(dir, uMoonDirection), 0.0);
    c += vec3(0.85, 0.9, 1.0) * smoothstep(0.9988, 0.9993, m) + vec3(0.25, 0.3, 0.4) * pow(m, 48.0) * 0.4;
  }
  fragColor = vec4(c * uExposure, 1.0);
}
)";

// There is no model matrix: positions must arrive in world space. Colour comes per vertex at
// location 3, which the mesh vertex arrays leave unset, so particles need a vertex array of their
// own.
const char* const kParticleVertex = JM_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Draws a soft round dot in a quad whose UVs run from 0 to 1. r is 0 at the centre and 1 at the
// middle of each edge; alpha is full up to r = 0.35, half at 0.675 and zero from 1 on. The
// corners, at r of about 1.41, are therefore discarded.
const char* const kParticleFragment = JM_GLSL_HEADER R"(
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, r));
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// `body` lands inside main, so it must be statements, not function definitions. It runs after
// texturing and before lighting, and can change `surface`, whose rgb is then lit and whose alpha
// is written out. Some features depend on others: shadows count only with sun, and groundFog only
// with a fog mode other than 0.
std::string SurfaceFragment(const SurfaceFeatures& f, const std::string& body) {
  std::string src = JM_GLSL_HEADER;
  // Each macro is defined even when its feature is off, because GLSL ES doesn't take an undefined
  // name in #if as 0. JM_LIGHTS also sizes the light arrays, which the body leaves out at 0, as an
  // array can't have zero length. Spot lights fill the end of the arrays: with lights 3 and spots
  // 1, only index 2 gets the cone test.
  src += "#define JM_LIGHTS " + std::to_string(f.lights) + "\n#define JM_SPOTS " + std::to_string(f.spots) + "\n#define JM_FOG " + std::to_string(f.fog) +
         "\n#define JM_SHADING " + std::to_string(f.shading) + "\n#define JM_SUN " + (f.sun ? "1" : "0") +
         "\n#define JM_SHADOWS " + (f.shadows ? "1" : "0") + "\n#define JM_TEXTURE " + (f.texture ? "1" : "0") +
         "\n#define JM_NORMALMAP " + (f.normalMap ? "1" : "0") + "\n#define JM_SPECULAR " + (f.specular ? "1" : "0") +
         "\n#define JM_BAKED " + (f.baked ? "1" : "0") + "\n#define JM_GROUND_FOG " + (f.groundFog ? "1" : "0") + "\n";
  // The defines must already stand above this text, since its #if lines test them. Two of its
  // formulas in numbers: a local light fades as (1 - dist2 / range2) squared, so at 5 units with a
  // range of 10 it keeps 0.75 * 0.75 = 0.5625. Shoulder leaves values up to 0.7 alone and bends
  // the rest towards 1, so 1.0 becomes 0.7 + 0.3 / 2 = 0.85.
  src += kSurfaceFragmentBody;
  // With no body the marker stays in the source, where GLSL reads it as an ordinary comment.
  if (!body.empty()) {
    const std::string marker = "//SURFACE";
    // The marker must keep this exact spelling in the shared body: if find came back with npos,
    // replace would throw std::out_of_range.
    src.replace(src.find(marker), marker.size(), body);
  }
  return src;
}

}  // namespace jm::platform::glsl
