// Grey look of a sprite: the textured colour's luminance, alpha kept.
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
void main() {
  vec4 c = v_colour * texture2D(u_texture, v_texCoord);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(grey, grey, grey, c.a);
}
