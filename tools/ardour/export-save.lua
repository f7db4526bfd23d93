-- Run by ardour7-lua (see export-save-runs.sh), once per run. Builds a Dummy-backend session the
-- way Ardour builds one for a user: one stereo track with the plug-in (ZV_FORMAT vst2 or vst3),
-- a take recorded from the backend's sine inputs (which gives the region and the session range),
-- automation lanes in Play for three parameters; then exports the range twice and saves.
-- Prints one PASS/FAIL line per step; exit 0 only when every step passed.

local SESSION_DIR = os.getenv("ZV_SESSION_DIR")
local FORMAT = os.getenv("ZV_FORMAT")
local SESSION_NAME = "zv-export-save"
local SAMPLE_RATE = 48000
local TAKE_SECONDS = 4
local POLL_US = 50000
local POLLS = 400              -- 20 s for any one wait
local CAPTURE_PORTS = { "system:capture_1", "system:capture_2" }
local WAV_PRESET = "75969a1c-3133-4694-864b-a1fa50e43348"  -- Ardour's "WAV @ session-rate"
local EXPORTS = 2
local LANES = { "Filter Cutoff Frequency", "Distortion Amount", "Output Volume" }
local LANE_POINTS = 9

local steps = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "steps.lua")
local report, find_info = steps.report, steps.find_info

local function finish()
  -- Closing the session is not part of the steps; the process ends without it.
  os.exit(steps.failures == 0 and 0 or 1)
end

local function require_step(ok, step, detail)
  report(ok, step, detail)
  if not ok then finish() end
end

-- Polls until `done()` holds, at most POLLS times.
local function wait_for(done)
  for _ = 1, POLLS do
    if done() then return true end
    ARDOUR.LuaAPI.usleep(POLL_US)
  end
  return done()
end

local PLUGIN_TYPES = { vst2 = ARDOUR.PluginType.LXVST, vst3 = ARDOUR.PluginType.VST3 }

local function parameter_index(plugin, name)
  for i = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_input(i) and plugin:parameter_label(i) == name then return i end
  end
  return nil
end

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
backend:set_device_name("Sine Wave")
local s = create_session(SESSION_DIR, SESSION_NAME, SAMPLE_RATE)
require_step(s ~= nil, "create Dummy-backend session at " .. SAMPLE_RATE .. " Hz", SESSION_DIR)

local ptype = PLUGIN_TYPES[FORMAT]
local info = ptype and find_info(ptype)
require_step(info ~= nil, FORMAT .. ": plug-in found in the scan")
local proc = ARDOUR.LuaAPI.new_plugin(s, info.unique_id, ptype, "")
local tracks = s:new_audio_track(2, 2, nil, 1, FORMAT, ARDOUR.PresentationInfo.max_order,
                                 ARDOUR.TrackMode.Normal, true)
local track = tracks:size() == 1 and tracks:front() or nil
require_step(not proc:isnil() and track ~= nil and track:add_processor_by_index(proc, 0, nil, true) == 0,
             FORMAT .. ": loaded on a stereo track")
for c = 0, 1 do
  local port = track:input():audio(c)
  port:disconnect_all()
  port:connect(CAPTURE_PORTS[c + 1])
end

-- The take
track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
s:maybe_enable_record(false)
s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
local recorded = wait_for(function() return s:actively_recording() end)
  and wait_for(function() return s:transport_sample() >= TAKE_SECONDS * SAMPLE_RATE end)
s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
local stopped = wait_for(function() return not s:transport_rolling() end)
s:disable_record(false, false)
track:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
local playlist = track:playlist()
local has_region = wait_for(function() return playlist:region_list():size() == 1 end)
local range = s:locations():session_range_location()
require_step(recorded and stopped and has_region and range ~= nil,
             string.format("%d s take recorded: one region, session range set", TAKE_SECONDS))
local range_start, range_end = range:start():samples(), range:_end():samples()
report(range_end > range_start, "session range not empty",
       string.format("%d..%d samples", range_start, range_end))

-- Automation lanes over the range, in Play
local plugin = proc:to_insert():plugin(0)
local lanes_ok = true
for n, name in ipairs(LANES) do
  local index = parameter_index(plugin, name)
  local al, cl, pd = nil, nil, nil
  if index then al, cl, pd = ARDOUR.LuaAPI.plugin_automation(proc, index) end
  if not al or al:isnil() then
    lanes_ok = false
  else
    for k = 0, LANE_POINTS - 1 do
      local at = range_start + math.floor((range_end - range_start) * k / (LANE_POINTS - 1))
      -- a different zig-zag on each lane
      local shape = ((k + n) % 2 == 0) and 0.2 or 0.8
      cl:add(Temporal.timepos_t(at), pd.lower + shape * (pd.upper - pd.lower), false, true)
    end
    local ac = proc:to_automatable():automation_control(
      Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, index), false)
    ac:set_automation_state(ARDOUR.AutoState.Play)
    lanes_ok = lanes_ok and ac:automation_state() == ARDOUR.AutoState.Play and cl:size() == LANE_POINTS
  end
end
report(lanes_ok, "automation lanes in Play: " .. table.concat(LANES, ", "))

-- Exports, then the save
for n = 1, EXPORTS do
  local export = s:simple_export()
  export:set_folder(SESSION_DIR .. "/export")
  export:set_name(string.format("render-%d", n))
  export:set_range(range_start, range_end)
  local ready = export:set_preset(WAV_PRESET) and export:check_outputs()
  report(ready and export:run_export(), string.format("export %d of the session range", n))
end
report(s:save_state("", false, false, false, false, false) == 0, "session saved")
finish()
