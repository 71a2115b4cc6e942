// Grey look of a sprite: the standard textured, coloured vertex stage for
// vertices already in world space (the engine declares the matrices).
attribute vec4 a_position;
attribute vec4 a_colour;
attribute vec2 a_texCoord;
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_PMatrix * a_position;
  v_colour = a_colour;
  v_texCoord = a_texCoord;
}
