-- Shared by the scripts that ardour7-lua runs here (loaded with dofile): one PASS/FAIL line per
-- step, flushed at once so that a crash leaves every step taken so far, and the twins' entries
-- in Ardour's plug-in list.
local steps = { failures = 0 }

function steps.report(ok, step, detail)
  if not ok then steps.failures = steps.failures + 1 end
  print(string.format("%s  %s%s", ok and "PASS" or "FAIL", step, detail and ("  (" .. detail .. ")") or ""))
  io.stdout:flush()
end

-- The scanned twin of the given plug-in type, or nil.
function steps.find_info(ptype)
  for p in ARDOUR.LuaAPI.list_plugins():iter() do
    if p.type == ptype and string.find(p.name, "Zarvotone", 1, true) then return p end
  end
  return nil
end

return steps
